#pragma once
// Contract of the key-value store shared between apps of the same publisher.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core::AppGroup {

class AppGroupPlatformBase {
 public:
  explicit AppGroupPlatformBase(const Core::Settings& settings) : settings(settings) {}
  virtual ~AppGroupPlatformBase() = default;
  AppGroupPlatformBase(const AppGroupPlatformBase&) = delete;
  AppGroupPlatformBase& operator=(const AppGroupPlatformBase&) = delete;

  virtual void Initialize() = 0;
  virtual std::vector<std::string> GetKeys() = 0;
  // True when the value was stored.
  virtual bool SetValue(std::string_view key, std::string_view value) = 0;
  // Nothing when the key is not stored.
  virtual std::optional<std::string> GetValue(std::string_view key) = 0;
  virtual void Remove(std::string_view key) = 0;
  virtual void RemoveAll() = 0;

  const Core::Settings& settings;
};

}  // namespace Orvane::MarketingSDK::Core::AppGroup
