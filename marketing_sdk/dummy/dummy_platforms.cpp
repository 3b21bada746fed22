#include "marketing_sdk/dummy/dummy_platforms.h"

#include "marketing_sdk/core/utilities/generic_utilities.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "marketing_sdk/dummy/dummy_analytics_platform.h"
#include "marketing_sdk/dummy/dummy_app_group_platform.h"
#include "marketing_sdk/dummy/dummy_app_tracking_platform.h"
#include "marketing_sdk/dummy/dummy_gdpr_platform.h"
#include "marketing_sdk/dummy/dummy_remote_config_platform.h"
#include "marketing_sdk/dummy/dummy_sdk_platform_set.h"

namespace Orvane::MarketingSDK::Dummy {

void RegisterDummyPlatforms() {
  using Core::GenericUtilities;
  using Host = Core::MarketingSDK&;
  using Config = const Core::Settings&;
  GenericUtilities::RegisterType<Core::Ads::AdPlatformBase, Ads::DummyAdPlatform, Host, Config>(
      std::string(Ads::DummyAdPlatform::FullTypeName));
  GenericUtilities::RegisterType<Core::Analytics::AnalyticsPlatformBase, Analytics::DummyAnalyticsPlatform, Host,
                                 Config>(std::string(Analytics::DummyAnalyticsPlatform::FullTypeName));
  GenericUtilities::RegisterType<Core::AppGroup::AppGroupPlatformBase, AppGroup::DummyAppGroupPlatform, Config>(
      std::string(AppGroup::DummyAppGroupPlatform::FullTypeName));
  GenericUtilities::RegisterType<Core::AppTracking::AppTrackingPlatformBase, AppTracking::DummyAppTrackingPlatform,
                                 Host, Config>(std::string(AppTracking::DummyAppTrackingPlatform::FullTypeName));
  GenericUtilities::RegisterType<Core::GDPR::GDPRPlatformBase, GDPR::DummyGDPRPlatform, Host, Config>(
      std::string(GDPR::DummyGDPRPlatform::FullTypeName));
  GenericUtilities::RegisterType<Core::RemoteConfig::RemoteConfigPlatformBase,
                                 RemoteConfig::DummyRemoteConfigPlatform, Host, Config>(
      std::string(RemoteConfig::DummyRemoteConfigPlatform::FullTypeName));
  GenericUtilities::RegisterType<Core::SDKPlatformSetBase, Utilities::DummySDKPlatformSet>(
      std::string(Utilities::DummySDKPlatformSet::FullTypeName));
}

}  // namespace Orvane::MarketingSDK::Dummy
