#pragma once
// The app-group store kept in the local preferences: each value as text under its own key, and
// the list of keys, joined by commas in first-stored order, under the key-holder key. A key
// holding a comma (or empty) is refused, since it would corrupt the list.
#include "marketing_sdk/core/app_tracking/app_group_platform_base.h"

namespace Orvane::MarketingSDK::Dummy::AppGroup {

using namespace Core::AppGroup;

class DummyAppGroupPlatform : public AppGroupPlatformBase {
 public:
  static constexpr std::string_view FullTypeName = "Orvane.MarketingSDK.Dummy.AppGroup.DummyAppGroupPlatform";
  static constexpr std::string_view PLAYERPREF_KEY_HOLDER_KEY = "DummyAppGroupPlatformKeyHolder";

  using AppGroupPlatformBase::AppGroupPlatformBase;
  void Initialize() override {}
  std::vector<std::string> GetKeys() override;
  bool SetValue(std::string_view key, std::string_view value) override;
  std::optional<std::string> GetValue(std::string_view key) override;
  void Remove(std::string_view key) override;
  void RemoveAll() override;

 private:
  void StoreKeys(const std::vector<std::string>& keys);
};

}  // namespace Orvane::MarketingSDK::Dummy::AppGroup
