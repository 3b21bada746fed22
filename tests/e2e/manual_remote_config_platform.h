#pragma once
// A remote-config platform that fetches only when told: Fetch() writes the given values into the
// registered definition fields, then reports the fetch. Settings select it by its type name.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/remote_config_registry.h"
#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"

namespace e2e_testing {

class ManualRemoteConfigPlatform : public Orvane::MarketingSDK::Core::RemoteConfig::RemoteConfigPlatformBase {
 public:
  static constexpr const char* FullTypeName = "Tests.E2E.ManualRemoteConfigPlatform";
  using RemoteConfigPlatformBase::RemoteConfigPlatformBase;

  void Initialize(bool) override { InitializeFinished(); }
  void DataSharableChanged(bool) override {}
  void Fetch(const std::map<std::string, engine::RemoteConfigValue>& values = {});

  // The live instance (through the SDK's accessor), or null.
  static ManualRemoteConfigPlatform* Live();
};

// Settings patch that selects the manual platform.
nlohmann::json ManualRemoteConfigSettings();

}  // namespace e2e_testing
