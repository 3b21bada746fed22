#pragma once
// The stored preferences the SDK keeps its records in: typed integers, floats and texts by key.
// Reading a key with another type than it was written with gives the default. The installed
// store is process-wide; by default an in-memory store (the app installs the persistent one).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Orvane::MarketingSDK::Core {

class SDKPreferences {
 public:
  virtual ~SDKPreferences() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  static SDKPreferences& Current();
  static void Install(std::unique_ptr<SDKPreferences> store);
};

// Preferences held in memory (tests, tools, headless runs).
class MemorySDKPreferences : public SDKPreferences {
 public:
  bool HasKey(std::string_view key) const override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

 private:
  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
  }
  std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>> _values;
};

}  // namespace Orvane::MarketingSDK::Core
