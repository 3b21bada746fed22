#pragma once
// A remote-config platform that is initialized and "fetched" at once; the defaults stay.
#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"

namespace Orvane::MarketingSDK::Dummy::RemoteConfig {

using namespace Core::RemoteConfig;

class DummyRemoteConfigPlatform : public RemoteConfigPlatformBase {
 public:
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Dummy.RemoteConfig.DummyRemoteConfigPlatform";

  using RemoteConfigPlatformBase::RemoteConfigPlatformBase;
  void Initialize(bool) override {
    InitializeFinished();
    RemoteFetched();
  }
  void DataSharableChanged(bool) override {}
};

}  // namespace Orvane::MarketingSDK::Dummy::RemoteConfig
