/*
 * Answers each question about which platform type to use with the FullTypeName of the matching
 * dummy class. The names are read from the classes themselves, so renaming one there changes the
 * answer here and the registration in RegisterDummyPlatforms together.
 */
#include "marketing_sdk/dummy/dummy_sdk_platform_set.h"

#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "marketing_sdk/dummy/dummy_analytics_platform.h"
#include "marketing_sdk/dummy/dummy_app_group_platform.h"
#include "marketing_sdk/dummy/dummy_app_tracking_platform.h"
#include "marketing_sdk/dummy/dummy_gdpr_platform.h"
#include "marketing_sdk/dummy/dummy_remote_config_platform.h"

namespace Orvane::MarketingSDK::Dummy::Utilities {

// Analytics is the one kind that is answered with a list; here it holds a single name.
std::vector<std::string> DummySDKPlatformSet::GetAnalyticsPlatformTypeNames() const {
  return {std::string(Analytics::DummyAnalyticsPlatform::FullTypeName)};
}
// The constant is a string_view, so it is copied into a string that the caller owns.
std::string DummySDKPlatformSet::GetAdsPlatformTypeName() const {
  return std::string(Ads::DummyAdPlatform::FullTypeName);
}
std::string DummySDKPlatformSet::GetAppTrackingPlatformTypeName() const {
  return std::string(AppTracking::DummyAppTrackingPlatform::FullTypeName);
}
std::string DummySDKPlatformSet::GetRemoteConfigPlatformTypeName() const {
  return std::string(RemoteConfig::DummyRemoteConfigPlatform::FullTypeName);
}
std::string DummySDKPlatformSet::GetGDPRPlatformTypeName() const {
  return std::string(GDPR::DummyGDPRPlatform::FullTypeName);
}
std::string DummySDKPlatformSet::GetAppGroupPlatformTypeName() const {
  return std::string(AppGroup::DummyAppGroupPlatform::FullTypeName);
}

}  // namespace Orvane::MarketingSDK::Dummy::Utilities
