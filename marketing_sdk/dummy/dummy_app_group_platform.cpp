/*
 * Keeps app-group values in PlayerPrefs and treats the stored key list as the record of what
 * belongs to the group. Each operation reads that list afresh through GetKeys, and changes to it
 * are written back whole by StoreKeys.
 */
#include "marketing_sdk/dummy/dummy_app_group_platform.h"

#include <algorithm>

#include "engine/data/player_prefs.h"
#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Dummy::AppGroup {
namespace {

constexpr std::string_view kRefusedKey = "App group keys must not be empty nor hold a comma.";

}  // namespace

std::vector<std::string> DummyAppGroupPlatform::GetKeys() {
  const std::string list = engine::PlayerPrefs::GetString(PLAYERPREF_KEY_HOLDER_KEY);
  std::vector<std::string> keys;
  // Without this return the loop would push one empty key for an empty list.
  if (list.empty()) return keys;
  size_t start = 0;
  // Runs one step past the end so that the last key, which no comma follows, is taken too: "a,bc"
  // gives "a" at i = 1 and "bc" at i = 4.
  for (size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == ',') {
      keys.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  return keys;
}

void DummyAppGroupPlatform::StoreKeys(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& key : keys) {
    if (!list.empty()) list.push_back(',');
    list += key;
  }
  engine::PlayerPrefs::SetString(PLAYERPREF_KEY_HOLDER_KEY, list);
}

bool DummyAppGroupPlatform::SetValue(std::string_view key, std::string_view value) {
  if (key.empty() || key.find(',') != std::string_view::npos) {
    Core::SDKLog::Error(kRefusedKey, "SetValue");
    return false;
  }
  engine::PlayerPrefs::SetString(key, value);
  std::vector<std::string> keys = GetKeys();
  // Storing a known key again changes its value but not its place in the list.
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    keys.emplace_back(key);
    StoreKeys(keys);
  }
  return true;
}

std::optional<std::string> DummyAppGroupPlatform::GetValue(std::string_view key) {
  const std::vector<std::string> keys = GetKeys();
  // The list decides, so a preference that was not stored through SetValue is reported as absent.
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return std::nullopt;
  return engine::PlayerPrefs::GetString(key);
}

void DummyAppGroupPlatform::Remove(std::string_view key) {
  std::vector<std::string> keys = GetKeys();
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) return;
  engine::PlayerPrefs::DeleteKey(key);
  keys.erase(it);
  StoreKeys(keys);
}

void DummyAppGroupPlatform::RemoveAll() {
  // The list is deleted last, since it alone tells which preferences to delete.
  for (const std::string& key : GetKeys()) engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::DeleteKey(PLAYERPREF_KEY_HOLDER_KEY);
}

}  // namespace Orvane::MarketingSDK::Dummy::AppGroup
