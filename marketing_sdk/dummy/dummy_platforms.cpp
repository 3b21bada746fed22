/*
 * Ties each dummy class to the base type it is requested through and files it under its own
 * FullTypeName. DummySDKPlatformSet returns the same constants, so a name taken from the set
 * matches a registration made here. A new dummy platform needs an entry in both places.
 */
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
  using namespace Core;
  GenericUtilities::RegisterPlatform<Ads::AdPlatformBase, Dummy::Ads::DummyAdPlatform>(
      std::string(Dummy::Ads::DummyAdPlatform::FullTypeName));
  // Inside this namespace Analytics:: means Dummy::Analytics, and the base class is found there
  // only through the using directive in the dummy header. Removing that directive would break this
  // line.
  GenericUtilities::RegisterPlatform<Analytics::AnalyticsPlatformBase,
                                     Dummy::Analytics::DummyAnalyticsPlatform>(
      std::string(Dummy::Analytics::DummyAnalyticsPlatform::FullTypeName));
  GenericUtilities::RegisterSettingsPlatform<AppGroup::AppGroupPlatformBase,
                                             Dummy::AppGroup::DummyAppGroupPlatform>(
      std::string(Dummy::AppGroup::DummyAppGroupPlatform::FullTypeName));
  GenericUtilities::RegisterPlatform<AppTracking::AppTrackingPlatformBase,
                                     Dummy::AppTracking::DummyAppTrackingPlatform>(
      std::string(Dummy::AppTracking::DummyAppTrackingPlatform::FullTypeName));
  GenericUtilities::RegisterPlatform<GDPR::GDPRPlatformBase, Dummy::GDPR::DummyGDPRPlatform>(
      std::string(Dummy::GDPR::DummyGDPRPlatform::FullTypeName));
  GenericUtilities::RegisterPlatform<RemoteConfig::RemoteConfigPlatformBase,
                                     Dummy::RemoteConfig::DummyRemoteConfigPlatform>(
      std::string(Dummy::RemoteConfig::DummyRemoteConfigPlatform::FullTypeName));
  // The set is not a platform, so it goes straight into the type registry, under the base type
  // SDKPlatformSetBase.
  engine::TypeRegistry::Register<Utilities::DummySDKPlatformSet, SDKPlatformSetBase>(
      std::string(Utilities::DummySDKPlatformSet::FullTypeName));
}

}  // namespace Orvane::MarketingSDK::Dummy
