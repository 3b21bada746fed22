/*
 * Holds the process-wide preference store and implements the in-memory one. That store keeps one
 * variant per key in a single map, so setting a key replaces its type as well as its value. The
 * typed getters share Find, whose null covers both a missing key and a value of another type.
 */
#include "marketing_sdk/core/utilities/sdk_preferences.h"

#include "engine/core/access_points.h"

namespace Orvane::MarketingSDK::Core {
namespace {

std::unique_ptr<SDKPreferences>& Installed() {
  static std::unique_ptr<SDKPreferences> store = [] {
    // The callback calls Installed() again, so it must not run until this initializer has
    // returned; re-entering it would be undefined behaviour.
    engine::AccessPoints::Register("SDKPreferences", [] { Installed() = std::make_unique<MemorySDKPreferences>(); });
    return std::make_unique<MemorySDKPreferences>();
  }();
  return store;
}

}  // namespace

SDKPreferences& SDKPreferences::Current() { return *Installed(); }

void SDKPreferences::Install(std::unique_ptr<SDKPreferences> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemorySDKPreferences>();
}

// Ignores the type: after SetInt("a", 3) this is true for "a", yet GetFloat("a", 1.0f) still gives
// 1.
bool MemorySDKPreferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int32_t MemorySDKPreferences::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}

float MemorySDKPreferences::GetFloat(std::string_view key, float defaultValue) const {
  const auto* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string MemorySDKPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void MemorySDKPreferences::SetInt(std::string_view key, int32_t value) { _values.insert_or_assign(std::string(key), value); }

void MemorySDKPreferences::SetFloat(std::string_view key, float value) { _values.insert_or_assign(std::string(key), value); }

void MemorySDKPreferences::SetString(std::string_view key, std::string_view value) {
  _values.insert_or_assign(std::string(key), std::string(value));
}

void MemorySDKPreferences::DeleteKey(std::string_view key) {
  if (const auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

}  // namespace Orvane::MarketingSDK::Core
