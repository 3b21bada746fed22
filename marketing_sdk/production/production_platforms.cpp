/*
 * Ties the production platform classes to their registries. Three analytics platforms are
 * registered under the shared analytics base and one app-tracking platform under its own base,
 * while the platform set goes straight into the engine's type registry. Each is keyed by the
 * FullTypeName its own class declares, so a name that refers to a platform has to match that
 * constant exactly.
 */
#include "marketing_sdk/production/production_platforms.h"

#include "marketing_sdk/core/utilities/generic_utilities.h"
#include "marketing_sdk/production/analytics/facebook_analytics_platform.h"
#include "marketing_sdk/production/analytics/firebase_analytics_platform.h"
#include "marketing_sdk/production/analytics/game_analytics_platform.h"
#include "marketing_sdk/production/app_tracking/adjust_app_tracking_platform.h"
#include "marketing_sdk/production/utilities/orvane_test_sdk_platform_set.h"

namespace Orvane::MarketingSDK::Production {

void RegisterProductionPlatforms() {
  using namespace Core;
  using Core::Analytics::AnalyticsPlatformBase;
  GenericUtilities::RegisterPlatform<AnalyticsPlatformBase, Analytics::FirebaseAnalyticsPlatform>(
      std::string(Analytics::FirebaseAnalyticsPlatform::FullTypeName));
  GenericUtilities::RegisterPlatform<AnalyticsPlatformBase, Analytics::FacebookAnalyticsPlatform>(
      std::string(Analytics::FacebookAnalyticsPlatform::FullTypeName));
  GenericUtilities::RegisterPlatform<AnalyticsPlatformBase, Analytics::GameAnalyticsPlatform>(
      std::string(Analytics::GameAnalyticsPlatform::FullTypeName));
  GenericUtilities::RegisterPlatform<Core::AppTracking::AppTrackingPlatformBase,
                                     AppTracking::AdjustAppTrackingPlatform>(
      std::string(AppTracking::AdjustAppTrackingPlatform::FullTypeName));
  // The template arguments are the other way round here: the concrete type comes first and the
  // base second, while RegisterPlatform takes the base first.
  engine::TypeRegistry::Register<Utilities::OrvaneTestSDKPlatformSet, SDKPlatformSetBase>(
      std::string(Utilities::OrvaneTestSDKPlatformSet::FullTypeName));
}

}  // namespace Orvane::MarketingSDK::Production
