#pragma once
// Registers the production platforms (Firebase, Facebook and GameAnalytics analytics, Adjust
// attribution) and the production platform set under their full type names, so the managers can
// create them. Call once at start-up, after the dummy platforms; calling again is harmless.

namespace Orvane::MarketingSDK::Production {

void RegisterProductionPlatforms();

}  // namespace Orvane::MarketingSDK::Production
