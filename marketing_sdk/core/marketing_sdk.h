#pragma once
// The SDK's one scene component. At creation it loads the "MarketingSettings" asset, creates the
// managers (each with its platform) and writes the first-session record; on its first frame it
// creates the toast, starts every manager at its moment (at once, after seconds of game time,
// after n frames, on network reachability or on the first consent result) and checks the
// network; it relays ad, consent and conversion-value events into analytics and attribution
// (nothing from the dummy ad platform), forwards pause and GUI passes, and shows user messages.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "marketing_sdk/core/ads/ad_info.h"
#include "marketing_sdk/core/manager_base.h"
#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core {

namespace Ads {
class AdManager;
}
namespace Analytics {
class AnalyticsManager;
}
namespace AppGroup {
class AppGroupManager;
}
namespace AppTracking {
class AppTrackingManager;
}
namespace GDPR {
class GDPRManager;
}
namespace Native {
class NativeController;
}
namespace RemoteConfig {
class RemoteConfigManager;
}
class InfoDialogPanel;

class MarketingSDK : public engine::Behaviour {
 public:
  static constexpr std::string_view Version = "3.0.0";
  static constexpr std::string_view SettingsFileName = "MarketingSettings";
  static constexpr std::string_view FirstSessionFlagKey = "MarketingSDK_AnalyticsFirstSessionFlag";
  static constexpr std::string_view FirstSessionTimeKey = "MarketingSDK_FirstSessionTime";
  static constexpr std::string_view FirstSessionDateTimeKey = "MarketingSDK_FirstSessionDateTime";
  static constexpr std::string_view LastExperimentIDKey = "MarketingSDK_LastExperimentID";
  static constexpr float RewardedMissedOpportunityInterval = 5.0f;

  MarketingSDK();
  ~MarketingSDK() override;

  // The settings asset, loaded on first use and cached; null when it is missing or malformed
  // (the reason is logged).
  static const Core::Settings* Settings();
  // Loads the settings from another asset than SettingsFileName from now on (a build's second
  // platform set); the cached settings are dropped. Call before the SDK component is created.
  static void UseSettingsAsset(std::string name);
  // The asset the settings are loaded from.
  static const std::string& SettingsAssetName();
  // The live instance and its managers; null before creation and after destruction.
  static MarketingSDK* Instance();
  static Core::Ads::AdManager* Ads();
  static Core::AppTracking::AppTrackingManager* AppTracking();
  static Core::Analytics::AnalyticsManager* Analytics();
  static Core::RemoteConfig::RemoteConfigManager* RemoteConfig();
  static Core::Native::NativeController* Native();
  static Core::GDPR::GDPRManager* GdprManager();

  bool IsFirstSession() const { return _isFirstSession; }
  // yyMMddHHmm of the first session (UTC); 0 when absent or unreadable.
  int64_t FirstSessionTime() const;
  // The first session's UTC date-time; now when absent or unreadable.
  engine::DateTime FirstSessionDateTime() const;
  // Managers in creation order: ads, app tracking, analytics, remote config, app group, consent.
  const std::vector<ManagerBase*>& AllManagers() const { return _allManagers; }
  Core::AppGroup::AppGroupManager* AppGroupManager() const { return _appGroupManager.get(); }
  InfoDialogPanel* InfoDialog() const;
  // Starts one manager after its delay (see ManagerBase::InitializeDelay), as a routine on this
  // component; a delay of 0 starts it within the call.
  void StartDelayedInitialize(ManagerBase& manager);

 protected:
  void Awake() override;
  void Start() override;
  void OnGUI() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void CreateManagers(const Core::Settings& settings);
  void SubscribeToManagers();
  void SubscribeToAds();
  void WriteFirstSession();
  void SDKInitialize();
  engine::Routine CheckInternetAndStartSDK();
  engine::Routine DelayedInitialize(ManagerBase& manager);
  void ShowInfoMessage(const std::string& message);
  std::string LastExperimentID() const;

  void GDPRController_OnConsentCheckFinished();
  void RemoteConfig_OnLoadingCompleted();
  void AppTrackingManager_OnConversionValueUpdated();
  void Ads_OnRewardedShowFailed(const std::string& pid, const std::string& unit, const std::string& origin,
                                Core::Ads::AdFailReason reason);

  std::unique_ptr<Core::Ads::AdManager> _adManager;
  std::unique_ptr<Core::AppTracking::AppTrackingManager> _appTrackingManager;
  std::unique_ptr<Core::Analytics::AnalyticsManager> _analyticsManager;
  std::unique_ptr<Core::RemoteConfig::RemoteConfigManager> _remoteConfigManager;
  std::unique_ptr<Core::AppGroup::AppGroupManager> _appGroupManager;
  std::unique_ptr<Core::Native::NativeController> _nativeController;
  std::unique_ptr<Core::GDPR::GDPRManager> _gdprManager;
  std::vector<ManagerBase*> _allManagers;
  engine::Ref<InfoDialogPanel> _infoDialogPanel;
  float _lastRewardedMissedOpportunityTime = -999.0f;
  bool _initialConsentCheckDone = false;
  bool _isFirstSession = false;
  bool _created = false;  // settings found and this is the live instance
};

}  // namespace Orvane::MarketingSDK::Core
