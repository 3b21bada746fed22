/*
 * Names the platform classes of this build by handing out their FullTypeName constants, without
 * creating any platform. Taking the constants from the classes ties each choice to real code: if a
 * class is removed, the build breaks here and not a lookup by name at run time. Each method
 * returns strings the caller owns.
 */
#include "marketing_sdk/production/utilities/orvane_test_sdk_platform_set.h"

#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "marketing_sdk/dummy/dummy_app_group_platform.h"
#include "marketing_sdk/dummy/dummy_gdpr_platform.h"
#include "marketing_sdk/dummy/dummy_remote_config_platform.h"
#include "marketing_sdk/production/analytics/facebook_analytics_platform.h"
#include "marketing_sdk/production/analytics/firebase_analytics_platform.h"
#include "marketing_sdk/production/analytics/game_analytics_platform.h"
#include "marketing_sdk/production/app_tracking/adjust_app_tracking_platform.h"

namespace Orvane::MarketingSDK::Production::Utilities {

// Moving an entry changes which service is called first.
std::vector<std::string> OrvaneTestSDKPlatformSet::GetAnalyticsPlatformTypeNames() const {
  return {std::string(Analytics::FirebaseAnalyticsPlatform::FullTypeName),
          std::string(Analytics::FacebookAnalyticsPlatform::FullTypeName),
          std::string(Analytics::GameAnalyticsPlatform::FullTypeName)};
}
// Callers see only the string, so changing the ad platform means returning another class's
// FullTypeName here and including its header.
std::string OrvaneTestSDKPlatformSet::GetAdsPlatformTypeName() const {
  return std::string(Dummy::Ads::DummyAdPlatform::FullTypeName);
}
std::string OrvaneTestSDKPlatformSet::GetAppTrackingPlatformTypeName() const {
  return std::string(AppTracking::AdjustAppTrackingPlatform::FullTypeName);
}
std::string OrvaneTestSDKPlatformSet::GetRemoteConfigPlatformTypeName() const {
  return std::string(Dummy::RemoteConfig::DummyRemoteConfigPlatform::FullTypeName);
}
std::string OrvaneTestSDKPlatformSet::GetGDPRPlatformTypeName() const {
  return std::string(Dummy::GDPR::DummyGDPRPlatform::FullTypeName);
}
std::string OrvaneTestSDKPlatformSet::GetAppGroupPlatformTypeName() const {
  return std::string(Dummy::AppGroup::DummyAppGroupPlatform::FullTypeName);
}

}  // namespace Orvane::MarketingSDK::Production::Utilities
