#pragma once
// Starts the remote-config platform, tells whether remote values arrived, and carries the game's
// "loading completed" signal (on which the facade applies the SDK's fetched values). Logs an
// error when the signal has not come 10 s of game time after construction.
#include <memory>
#include <string>

#include "engine/routines/routine.h"
#include "marketing_sdk/core/manager_base.h"
#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"

namespace Orvane::MarketingSDK::Core::RemoteConfig {

class RemoteConfigManager : public ManagerBase {
 public:
  static constexpr std::string_view DummyPlatformTypeName =
      "Orvane.MarketingSDK.Dummy.RemoteConfig.DummyRemoteConfigPlatform";
  static constexpr float LoadingCheckSeconds = 10.0f;

  RemoteConfigManager(MarketingSDK& monoHandler, const Core::Settings& settings);
  ~RemoteConfigManager() override;

  void Initialize(bool dataSharable, bool isFirstSession, engine::DateTime firstSessionTime) override;

  bool IsInitialized() const { return remoteConfigPlatform && remoteConfigPlatform->IsInitialized(); }
  bool IsRemoteFetched() const { return remoteConfigPlatform && remoteConfigPlatform->IsRemoteFetched(); }
  // Process-wide: the game finished loading.
  static bool IsLoadingCompleted();
  // Called by the game when its loading is over; raises OnLoadingCompleted on every call.
  void SetLoadingCompleted();
  void SetUserProperties(bool isFirstSession, int64_t firstSessionTime, const std::string& lastExperimentID);

  std::unique_ptr<RemoteConfigPlatformBase> remoteConfigPlatform;
  engine::Event<> OnLoadingCompleted;

 protected:
  void OnDataSharableChanged(bool dataSharable) override;

 private:
  void RemoteConfigPlatform_OnRemoteFetched();
  engine::Routine LoadingCompletedCheck();
};

}  // namespace Orvane::MarketingSDK::Core::RemoteConfig
