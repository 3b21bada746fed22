/*
 * Lets a test deliver remote config by hand: values go into the registry before the fetch is
 * reported, so whatever reacts to the report already finds them.
 */
#include "tests/e2e/manual_remote_config_platform.h"

#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"

namespace e2e_testing {

using Orvane::MarketingSDK::Core::MarketingSDK;

void ManualRemoteConfigPlatform::Fetch(const std::map<std::string, engine::RemoteConfigValue>& values) {
  for (const auto& [name, value] : values) engine::RemoteConfigRegistry::Set(name, value);
  RemoteFetched();
}

// Null both without a remote config manager and when another platform type is selected.
ManualRemoteConfigPlatform* ManualRemoteConfigPlatform::Live() {
  auto* remote = MarketingSDK::RemoteConfig();
  return remote ? dynamic_cast<ManualRemoteConfigPlatform*>(remote->remoteConfigPlatform.get()) : nullptr;
}

nlohmann::json ManualRemoteConfigSettings() {
  return {{"RemoteConfigPlatformTypeName", ManualRemoteConfigPlatform::FullTypeName}};
}

}  // namespace e2e_testing
