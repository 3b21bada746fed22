#pragma once
// The production platform set of this build: production analytics (Firebase, Facebook,
// GameAnalytics, in this call order) and attribution (Adjust), with the dummy ad, remote-config,
// consent and app-group platforms, so a build sends analytics and attribution while ads and
// consent stay simulated.
#include "marketing_sdk/core/sdk_platform_set_base.h"

namespace Orvane::MarketingSDK::Production::Utilities {

class OrvaneTestSDKPlatformSet : public Core::SDKPlatformSetBase {
 public:
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Production.Utilities.OrvaneTestSDKPlatformSet";

  // A new array on every call.
  std::vector<std::string> GetAnalyticsPlatformTypeNames() const override;
  std::string GetAdsPlatformTypeName() const override;
  std::string GetAppTrackingPlatformTypeName() const override;
  std::string GetRemoteConfigPlatformTypeName() const override;
  std::string GetGDPRPlatformTypeName() const override;
  std::string GetAppGroupPlatformTypeName() const override;
};

}  // namespace Orvane::MarketingSDK::Production::Utilities
