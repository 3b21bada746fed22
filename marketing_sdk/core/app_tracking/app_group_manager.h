#pragma once
// The shared app-group store, passed through to its platform. Data-sharing changes do not apply.
#include <memory>

#include "marketing_sdk/core/app_tracking/app_group_platform_base.h"
#include "marketing_sdk/core/manager_base.h"

namespace Orvane::MarketingSDK::Core::AppGroup {

class AppGroupManager : public ManagerBase {
 public:
  static constexpr std::string_view DummyPlatformTypeName =
      "Orvane.MarketingSDK.Dummy.AppGroup.DummyAppGroupPlatform";

  AppGroupManager(MarketingSDK& monoHandler, const Core::Settings& settings);
  ~AppGroupManager() override;

  void Initialize(bool dataSharable, bool isFirstSession, engine::DateTime firstSessionTime) override;
  std::vector<std::string> GetKeys();
  bool SetValue(std::string_view key, std::string_view value);
  std::optional<std::string> GetValue(std::string_view key);
  void Remove(std::string_view key);
  void RemoveAll();

  // Null when no platform could be created (then the store is empty and refuses values).
  std::unique_ptr<AppGroupPlatformBase> appGroupPlatformBase;

 protected:
  void OnDataSharableChanged(bool) override {}
};

}  // namespace Orvane::MarketingSDK::Core::AppGroup
