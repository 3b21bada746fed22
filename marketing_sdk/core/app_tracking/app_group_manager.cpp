/*
 * Forwards key-value calls to one platform object chosen by type name in the settings. When none
 * could be created, each call does nothing or returns an empty result.
 */
#include "marketing_sdk/core/app_tracking/app_group_manager.h"

#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::Core::AppGroup {

AppGroupManager::AppGroupManager(MarketingSDK& monoHandler, const Core::Settings& settings)
    : ManagerBase(monoHandler, settings) {
  // Uses SDKInitialize, whereas the analytics manager waits for ConsentResult.
  SetInitializeTime(ManagerInitializeTime::SDKInitialize, -1.0f);
  appGroupPlatformBase = GenericUtilities::CreateInstanceFromTypeName<AppGroupPlatformBase>(
      settings.AppGroupPlatformTypeName, DummyPlatformTypeName, PlatformSettings(settings));
  if (!appGroupPlatformBase) SDKLog::Error("No app group platform could be created.", "AppGroupManager");
}

AppGroupManager::~AppGroupManager() = default;

// The three arguments are ignored; the platform's Initialize takes none.
void AppGroupManager::Initialize(bool, bool, engine::DateTime) {
  if (appGroupPlatformBase) appGroupPlatformBase->Initialize();
}

std::vector<std::string> AppGroupManager::GetKeys() {
  return appGroupPlatformBase ? appGroupPlatformBase->GetKeys() : std::vector<std::string>{};
}

// False can mean a missing platform as well as a false answer from the platform.
bool AppGroupManager::SetValue(std::string_view key, std::string_view value) {
  return appGroupPlatformBase && appGroupPlatformBase->SetValue(key, value);
}

// With no platform the result is nullopt, so a caller cannot tell that case from an empty answer
// by the platform.
std::optional<std::string> AppGroupManager::GetValue(std::string_view key) {
  return appGroupPlatformBase ? appGroupPlatformBase->GetValue(key) : std::nullopt;
}

void AppGroupManager::Remove(std::string_view key) {
  if (appGroupPlatformBase) appGroupPlatformBase->Remove(key);
}

void AppGroupManager::RemoveAll() {
  if (appGroupPlatformBase) appGroupPlatformBase->RemoveAll();
}

}  // namespace Orvane::MarketingSDK::Core::AppGroup
