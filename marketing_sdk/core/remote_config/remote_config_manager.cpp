/*
 * Creates the remote-config platform from the type name in the settings and passes start-up,
 * data-sharing changes, user properties and the game's end-of-loading signal on to it. The manager
 * also works without a platform: these calls then skip it and the configured defaults stay. The
 * loading flag is kept outside the manager object, and a routine started by the constructor looks
 * at it once after a delay.
 */
#include "marketing_sdk/core/remote_config/remote_config_manager.h"

#include "engine/core/world_local.h"
#include "engine/routines/routine_scheduler.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::Core::RemoteConfig {
namespace {

constexpr std::string_view kConstructorTag = "RemoteConfigManager";
constexpr std::string_view kCreated = "Remote Config Manager created.";
constexpr std::string_view kNoPlatform = "No remote config platform could be created; defaults stay.";
constexpr std::string_view kInitializing = "Initializing Remote Config Manager.";
constexpr std::string_view kInitializeTag = "Initialize";
constexpr std::string_view kNotFetched = "IsRemoteFecthed must be true after OnRemoteFetched event.";
constexpr std::string_view kFetched = "Remote config fetched.";
constexpr std::string_view kFetchedTag = "RemoteConfigPlatform_OnRemoteFetched";
constexpr std::string_view kLoadingNotSet = "Loading completed flag not set for Remote Config Manager!";
constexpr std::string_view kLoadingCheckTag = "LoadingCompletedCheck";

// Because the flag does not belong to an instance, a manager created later in the same world finds
// it already true, and its LoadingCompletedCheck stays silent.
bool& LoadingCompleted() {
  static engine::WorldLocal<bool> slot;  // false until the game says so, in each world
  return slot.Get();
}

}  // namespace

RemoteConfigManager::RemoteConfigManager(MarketingSDK& monoHandler, const Core::Settings& settings)
    : ManagerBase(monoHandler, settings) {
  SetInitializeTime(ManagerInitializeTime::SDKInitialize, 1.0f);
  remoteConfigPlatform = GenericUtilities::CreateInstanceFromTypeName<RemoteConfigPlatformBase>(
      settings.RemoteConfigPlatformTypeName, DummyPlatformTypeName, PlatformHost(monoHandler),
      PlatformSettings(settings));
  if (remoteConfigPlatform) {
    remoteConfigPlatform->OnRemoteFetched.Add([this] { RemoteConfigPlatform_OnRemoteFetched(); });
  } else {
    SDKLog::Error(kNoPlatform, kConstructorTag);
  }
  SDKLog::Info(kCreated, kConstructorTag);
  engine::StartRoutine(&monoHandler, LoadingCompletedCheck());
}

RemoteConfigManager::~RemoteConfigManager() = default;

bool RemoteConfigManager::IsLoadingCompleted() { return LoadingCompleted(); }

void RemoteConfigManager::Initialize(bool dataSharable, bool, engine::DateTime) {
  SDKLog::Info(kInitializing, kInitializeTag);
  if (remoteConfigPlatform) remoteConfigPlatform->Initialize(dataSharable);
}

void RemoteConfigManager::OnDataSharableChanged(bool dataSharable) {
  // IsInitialized also covers a missing platform. A change that comes before the platform has
  // finished starting is not forwarded or remembered here.
  if (IsInitialized()) remoteConfigPlatform->DataSharableChanged(dataSharable);
}

void RemoteConfigManager::SetLoadingCompleted() {
  // The flag and the platform are updated before the event is raised, so a listener that asks
  // either of them already sees loading as completed.
  LoadingCompleted() = true;
  if (remoteConfigPlatform) remoteConfigPlatform->SetLoadingCompleted();
  OnLoadingCompleted.Invoke();
}

void RemoteConfigManager::SetUserProperties(bool isFirstSession, int64_t firstSessionTime,
                                            const std::string& lastExperimentID) {
  if (remoteConfigPlatform)
    remoteConfigPlatform->SetUserProperties(isFirstSession, firstSessionTime, lastExperimentID);
}

void RemoteConfigManager::RemoteConfigPlatform_OnRemoteFetched() {
  // RemoteFetched in the platform base sets its flag before raising the event, so this trips only
  // for a platform that raises OnRemoteFetched by itself.
  if (!remoteConfigPlatform->IsRemoteFetched()) SDKLog::Error(kNotFetched, kFetchedTag);
  SDKLog::Info(kFetched, kFetchedTag);
}

engine::Routine RemoteConfigManager::LoadingCompletedCheck() {
  co_yield engine::WaitForSeconds(LoadingCheckSeconds);
  // Checked a single time: a signal at 12 s still takes effect, but the error has been logged by
  // then.
  if (!LoadingCompleted()) SDKLog::Error(kLoadingNotSet, kLoadingCheckTag);
}

}  // namespace Orvane::MarketingSDK::Core::RemoteConfig
