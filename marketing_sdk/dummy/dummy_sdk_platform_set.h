/*
 * Describes the dummy platforms as one selectable group: the getters give type names only, and
 * creating the platforms is left to whoever asks.
 */
#pragma once
// Names every dummy platform.
#include "marketing_sdk/core/sdk_platform_set_base.h"

namespace Orvane::MarketingSDK::Dummy::Utilities {

class DummySDKPlatformSet : public Core::SDKPlatformSetBase {
 public:
  // The name under which RegisterDummyPlatforms registers the set itself.
  static constexpr std::string_view FullTypeName = "Orvane.MarketingSDK.Dummy.Utilities.DummySDKPlatformSet";

  std::vector<std::string> GetAnalyticsPlatformTypeNames() const override;
  std::string GetAdsPlatformTypeName() const override;
  std::string GetAppTrackingPlatformTypeName() const override;
  std::string GetRemoteConfigPlatformTypeName() const override;
  std::string GetGDPRPlatformTypeName() const override;
  std::string GetAppGroupPlatformTypeName() const override;
};

}  // namespace Orvane::MarketingSDK::Dummy::Utilities
