#pragma once
// Registers the dummy platforms and the dummy platform set under their full type names, so the
// managers can create them (and fall back to them). Call once at start-up; calling again is
// harmless.

namespace Orvane::MarketingSDK::Dummy {

void RegisterDummyPlatforms();

}  // namespace Orvane::MarketingSDK::Dummy
