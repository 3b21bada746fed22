/*
 * Hosts the SDK as a component: Awake loads the settings, claims the instance slot, builds the
 * managers and connects their events; Start then creates the toast and launches the managers. A
 * manager starts at one of three moments (SDK start, network reachable, first finished consent
 * check), each time through the same delay routine. Ad events flow from the ad manager to
 * analytics and app tracking, and a consent result is broadcast to the managers in the list.
 * First-session data and the last experiment are kept in PlayerPrefs, so later runs can compare
 * against them.
 */
#include "marketing_sdk/core/marketing_sdk.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/world_local.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/math/mathf.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/services/network.h"
#include "engine/services/wall_clock.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/analytics/analytics_manager.h"
#include "marketing_sdk/core/app_tracking/app_group_manager.h"
#include "marketing_sdk/core/app_tracking/app_tracking_manager.h"
#include "marketing_sdk/core/consent/gdpr_manager.h"
#include "marketing_sdk/core/info_dialog_panel.h"
#include "marketing_sdk/core/marketing_sdk_remote_configs.h"
#include "marketing_sdk/core/native/native_controller.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Core {
namespace {

constexpr std::string_view kMissingSettings =
    "Could not find Marketing Settings file in Resources folder. You can use top bar menu to create one. "
    "Aborting "
    "Marketing SDK initialization!";
// The file is there but a field (or the text) was refused: say so, and what was refused why.
constexpr std::string_view kRefusedSettings =
    "The Marketing Settings file was found but refused: {}. Aborting Marketing SDK initialization!";
constexpr std::string_view kDuplicate =
    "Can only have one Marketing SDK component at a time! Destroying second instance!";
constexpr std::string_view kCreatedWithVersion = "Marketing SDK created with Version ";
constexpr std::string_view kCreationTag = "Awake";
constexpr std::string_view kStartedInitialization = "Started Marketing SDK initialization.";
constexpr std::string_view kSDKInitializeTag = "SDKInitialize";
constexpr std::string_view kStartedChecking = "Started checking internet connection.";
constexpr std::string_view kInternetExists = "Internet connection exists.";
constexpr std::string_view kNoInternet = "No internet connection found rechecking in 1 sec.";
constexpr std::string_view kInternetTag = "CheckInternetAndStartSDK";
constexpr std::string_view kConsentCompleted = "GDPR consent check procedure completed with result {0}.";
constexpr std::string_view kDataSharing = "After GDPR, data sharing status : {0}.";
constexpr std::string_view kConsentTag = "GDPRController_OnConsentCheckFinished";
constexpr std::string_view kConversionValue =
    "Sending conversion value params as user property to analytics with the value : {0}";
constexpr std::string_view kConversionTag = "AppTrackingManager_OnConversionValueUpdated";
constexpr std::string_view kNoToast = "The info dialog template {0} has no InfoDialogPanel.";
constexpr std::string_view kToastTag = "Start";

// These names are handed to the analytics manager as they stand, so a changed spelling means a
// different event or property in the reports.
constexpr std::string_view kConsentPanelShownEvent = "ConsentPanelShown";
constexpr std::string_view kConsentReasonParam = "ConsentRequirmentReason";
constexpr std::string_view kUserAcceptedConsentEvent = "UserAcceptedConsent";
constexpr std::string_view kATTDialogResultEvent = "ATTDialogResult";
constexpr std::string_view kATTStatusParam = "Status";
constexpr std::string_view kExperimentEventPrefix = "Experiment_";
constexpr std::string_view kExperimentIDProperty = "ExperimentID";
constexpr std::string_view kConversionValueProperty = "ConversionValue";
constexpr std::string_view kBannerCountProperty = "ConversionBannerCount";
constexpr std::string_view kInterstitialCountProperty = "ConversionInterstitialCount";
constexpr std::string_view kRewardedCountProperty = "ConversionRewardedCount";

constexpr float kInternetRecheckSeconds = 1.0f;

// A successful load is kept and reused; a failed one leaves the settings empty, so the next
// request tries again.
struct SettingsCache {
  std::optional<Core::Settings> settings;
  std::string name{MarketingSDK::SettingsFileName};
  std::string error;  // why the last load failed
};

SettingsCache& Cache() {
  static engine::WorldLocal<SettingsCache> slot;
  return slot.Get();
}

// Returns a reference to the stored pointer, so that Awake can claim the slot and OnDestroy can
// clear it in place.
MarketingSDK*& InstanceSlot() {
  static engine::WorldLocal<MarketingSDK*> slot;
  return slot.Get();
}

// Accepts the text only as a whole number: "2405011230" parses, "12a" is refused because parsing
// stops before the end, and empty or overflowing text is refused too.
std::optional<int64_t> ParseInt64(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

// Defaulted here, where the manager headers are included, because destroying the unique_ptr
// members needs complete types.
MarketingSDK::MarketingSDK() = default;
MarketingSDK::~MarketingSDK() = default;

// Gives null when the load fails and leaves the reason in the cache. A returned pointer stays good
// until UseSettingsAsset drops the cached copy.
const Core::Settings* MarketingSDK::Settings() {
  SettingsCache& cache = Cache();
  if (cache.settings) return &*cache.settings;
  auto loaded = engine::Resources::LoadSettings<Core::Settings>(cache.name);
  if (!loaded) {
    cache.error = loaded.error();  // logged by Awake, which knows what it means for the SDK
    return nullptr;
  }
  cache.settings = std::move(loaded.value());
  return &*cache.settings;
}

// Drops the cached copy, so the next Settings() call loads the asset of the new name. Managers
// hold a reference to that copy, so this belongs before Awake builds them.
void MarketingSDK::UseSettingsAsset(std::string name) {
  SettingsCache& cache = Cache();
  cache.name = std::move(name);
  cache.settings.reset();
}

const std::string& MarketingSDK::SettingsAssetName() { return Cache().name; }

MarketingSDK* MarketingSDK::Instance() { return InstanceSlot(); }
InfoDialogPanel* MarketingSDK::InfoDialog() const { return _infoDialogPanel.get(); }
// The static accessors give null while no instance holds the slot, and also during Awake until the
// manager in question has been created, so callers have to check the result.
Ads::AdManager* MarketingSDK::Ads() { return Instance() ? Instance()->_adManager.get() : nullptr; }
AppTracking::AppTrackingManager* MarketingSDK::AppTracking() {
  return Instance() ? Instance()->_appTrackingManager.get() : nullptr;
}
Analytics::AnalyticsManager* MarketingSDK::Analytics() {
  return Instance() ? Instance()->_analyticsManager.get() : nullptr;
}
RemoteConfig::RemoteConfigManager* MarketingSDK::RemoteConfig() {
  return Instance() ? Instance()->_remoteConfigManager.get() : nullptr;
}
Native::NativeController* MarketingSDK::Native() {
  return Instance() ? Instance()->_nativeController.get() : nullptr;
}
GDPR::GDPRManager* MarketingSDK::GdprManager() {
  return Instance() ? Instance()->_gdprManager.get() : nullptr;
}

// The order matters: the log level is set before the first SDKLog line, the slot is claimed before
// the managers are built so that their constructors can already reach Instance(), and the
// subscriptions come after creation because they dereference the managers.
void MarketingSDK::Awake() {
  const Core::Settings* settings = Settings();
  if (!settings) {
    // A file that exists was refused for its content, so one line with the reason is enough.
    // Otherwise the load error is followed by the hint on how to create the file.
    if (engine::Resources::Exists(SettingsAssetName())) {
      engine::Log::Error(fmt::format(kRefusedSettings, Cache().error));
    } else {
      engine::Log::Error(Cache().error);
      engine::Log::Error(kMissingSettings);
    }
    return;
  }
  SDKLog::SetLogLevel(settings->LogLevel);
  if (Instance() && Instance() != this) {
    SDKLog::Error(kDuplicate, kCreationTag);
    // Freed at the end of the frame (this Awake is still running); until then it does nothing.
    engine::Destroy(this);
    return;
  }
  InstanceSlot() = this;
  // Start checks this flag, so a component that returned above, for want of settings or as a
  // duplicate, launches nothing.
  _created = true;
  engine::DontDestroyOnLoad(&gameObject());
  MarketingSDKRemoteConfigs::Register();
  CreateManagers(*settings);
  SubscribeToManagers();
  WriteFirstSession();
  SDKLog::Info(std::string(kCreatedWithVersion) + std::string(Version) + ".", kCreationTag);
}

// The order of the list is the order in which the managers are later started, paused and told
// about consent. The list holds plain pointers; the unique_ptr members own the objects and must
// not be replaced while the list is in use.
void MarketingSDK::CreateManagers(const Core::Settings& settings) {
  _adManager = std::make_unique<Core::Ads::AdManager>(*this, settings);
  _allManagers.push_back(_adManager.get());
  _appTrackingManager = std::make_unique<Core::AppTracking::AppTrackingManager>(*this, settings);
  _allManagers.push_back(_appTrackingManager.get());
  _analyticsManager = std::make_unique<Core::Analytics::AnalyticsManager>(*this, settings);
  _allManagers.push_back(_analyticsManager.get());
  _remoteConfigManager = std::make_unique<Core::RemoteConfig::RemoteConfigManager>(*this, settings);
  _allManagers.push_back(_remoteConfigManager.get());
  _appGroupManager = std::make_unique<Core::AppGroup::AppGroupManager>(*this, settings);
  _allManagers.push_back(_appGroupManager.get());
  // Kept out of the list, so it takes no part in the start moments, the consent broadcast or the
  // pause and GUI calls.
  _nativeController = std::make_unique<Core::Native::NativeController>(*this);
  // Built last because its constructor takes references to the app tracking and app group
  // managers, which must exist by then.
  _gdprManager =
      std::make_unique<Core::GDPR::GDPRManager>(*this, settings, *_appTrackingManager, *_appGroupManager);
  _allManagers.push_back(_gdprManager.get());
}

// Connects what the managers report to analytics and to the handlers of this class. Capturing this
// as a plain pointer works because the component owns the managers that raise these events.
void MarketingSDK::SubscribeToManagers() {
  using namespace Core::GDPR;
  _gdprManager->OnGDPRConsentPanelShown.Add([this](GDPRConsentRequirmentReason reason) {
    _analyticsManager->LogGenericEventWithParams(kConsentPanelShownEvent, std::string(kConsentReasonParam),
                                                 engine::Value(std::string(ToString(reason))));
  });
  _gdprManager->OnGDPRConsentPanelClosed.Add([this](bool accepted) {
    // Only an acceptance is logged here; a panel closed with a refusal sends no event from this
    // handler.
    if (accepted) _analyticsManager->LogGenericEvent(kUserAcceptedConsentEvent);
  });
  _gdprManager->OnConsentCheckFinished.Add([this] { GDPRController_OnConsentCheckFinished(); });
  _gdprManager->OnATTDialogResult.Add([this](Core::AppTracking::ATTStatus status) {
    _analyticsManager->LogGenericEventWithParams(
        kATTDialogResultEvent, std::string(kATTStatusParam),
        engine::Value(std::string(Core::AppTracking::ToString(status))));
  });
  _appTrackingManager->OnConversionValueUpdated.Add(
      [this] { AppTrackingManager_OnConversionValueUpdated(); });
  SubscribeToAds();
  _remoteConfigManager->OnLoadingCompleted.Add([this] { RemoteConfig_OnLoadingCompleted(); });
}

// Passes ad events on to analytics and, for those that feed the tracking counters or revenue, to
// app tracking as well. The handlers keep raw manager pointers, so the managers have to be created
// before this runs.
void MarketingSDK::SubscribeToAds() {
  using Text = const std::string&;
  using Core::Ads::AdFailReason;
  using Core::Ads::AdInfo;
  Core::Ads::AdManager& ads = *_adManager;
  auto* analytics = _analyticsManager.get();
  auto* tracking = _appTrackingManager.get();
  // Every relay does nothing for the dummy ad platform.
  const auto relay = [&ads](auto fn) {
    // The platform is asked at the moment of each event, not once at subscription, so the answer
    // may change after Awake. The handler is copied into the returned lambda, while the ad manager
    // is held by reference.
    return [&ads, fn](auto&&... args) {
      if (!ads.IsDummy()) fn(args...);
    };
  };
  ads.OnBannerLoadRequested.Add(
      relay([analytics](Text p, Text u) { analytics->LogBannerAdLoadRequestedEvent(p, u); }));
  ads.OnBannerLoaded.Add(relay([analytics](Text p, Text u) { analytics->LogBannerAdLoadedEvent(p, u); }));
  ads.OnBannerShowed.Add(relay([analytics, tracking](Text p, Text u) {
    tracking->TrackBannerImpressionEvent();
    analytics->LogBannerAdShownEvent(p, u);
  }));
  ads.OnBannerClicked.Add(relay([analytics](Text p, Text u) { analytics->LogBannerAdClickedEvent(p, u); }));
  ads.OnBannerImpression.Add(relay(
      [analytics](Text p, Text u, const AdInfo& i) { analytics->LogBannerAdImpressionEvent(p, u, i); }));
  ads.OnInterstitialLoadRequested.Add(
      relay([analytics](Text p, Text u) { analytics->LogInterstitialAdLoadRequestedEvent(p, u); }));
  ads.OnInterstitialLoaded.Add(
      relay([analytics](Text p, Text u) { analytics->LogInterstitialAdLoadedEvent(p, u); }));
  ads.OnInterstitialShowed.Add(relay([analytics, tracking](Text p, Text u) {
    tracking->TrackInterstitialImpressionEvent();
    analytics->LogInterstitialAdShownEvent(p, u);
  }));
  ads.OnInterstitialShowFailed.Add(relay([analytics, tracking](Text p, Text u, AdFailReason reason) {
    // An ad that was not ready counts as a missed opportunity on top of the general failure event
    // below; other reasons send just the failure. There is no minimum interval here, unlike for
    // rewarded ads.
    if (reason == AdFailReason::NotReady) {
      tracking->TrackInterstitialMissedOpportunityEvent();
      analytics->LogInterstitialMissedOpportunityEvent(p, u);
    }
    analytics->LogInterstitialAdShowFailedEvent(p, u, reason);
  }));
  ads.OnInterstitialClicked.Add(relay([analytics, tracking](Text p, Text u) {
    tracking->TrackInterstitialClickEvent();
    analytics->LogInterstitialAdClickedEvent(p, u);
  }));
  ads.OnInterstitialImpression.Add(relay([analytics, tracking](Text p, Text u, const AdInfo& i) {
    analytics->LogInterstitialAdImpressionEvent(p, u, i);
    tracking->TrackRevenueEvent(p, i.Revenue, i.NetworkName, i.AdUnitID, i.Placement);
  }));
  ads.OnRewardedLoadRequested.Add(
      relay([analytics](Text p, Text u) { analytics->LogRewardedAdLoadRequestedEvent(p, u); }));
  ads.OnRewardedLoaded.Add(relay([analytics](Text p, Text u) { analytics->LogRewardedAdLoadedEvent(p, u); }));
  ads.OnRewardedShowed.Add(relay([analytics, tracking](Text p, Text u, Text o) {
    tracking->TrackRewardedImpressionEvent();
    analytics->LogRewardedAdShownEvent(p, u, o);
  }));
  // Goes through a member function because it needs the time of the last counted miss.
  ads.OnRewardedShowFailed.Add(relay(
      [this](Text p, Text u, Text o, AdFailReason reason) { Ads_OnRewardedShowFailed(p, u, o, reason); }));
  ads.OnRewardedRewardEarned.Add(
      relay([analytics](Text p, Text u, Text o) { analytics->LogRewardedAdRewardEarnedEvent(p, u, o); }));
  ads.OnRewardedImpression.Add(relay([analytics](Text p, Text u, Text o, const AdInfo& i) {
    analytics->LogRewardedAdImpressionEvent(p, u, o, i);
  }));
}

// Logs each failure, but counts a missed opportunity at most once per
// RewardedMissedOpportunityInterval seconds of game time, so a player who keeps tapping an unready
// button does not inflate the number.
void MarketingSDK::Ads_OnRewardedShowFailed(const std::string& pid, const std::string& unit,
                                            const std::string& origin, Core::Ads::AdFailReason reason) {
  const float now = static_cast<float>(engine::Time::GameTime());
  if (reason == Core::Ads::AdFailReason::NotReady &&
      now - _lastRewardedMissedOpportunityTime >= RewardedMissedOpportunityInterval) {
    _appTrackingManager->TrackRewardedMissedOpportunityEvent();
    _analyticsManager->LogRewardedMissedOpportunityEvent(pid, unit, origin);
    // Moved only when a miss is counted, so repeated failures inside the interval do not push its
    // end further away.
    _lastRewardedMissedOpportunityTime = now;
  }
  _analyticsManager->LogRewardedAdShowFailedEvent(pid, unit, origin, reason);
}

// Runs in Awake, before Start reads the values it leaves. The stored flag makes later launches
// return at once, while _isFirstSession stays true for the rest of the run that set it.
void MarketingSDK::WriteFirstSession() {
  if (engine::PlayerPrefs::GetInt(FirstSessionFlagKey, 0) > 0) return;
  const engine::DateTime now = engine::WallClock::Current().UtcNow();
  engine::PlayerPrefs::SetInt(FirstSessionFlagKey, 1);
  _isFirstSession = true;
  // Example: 1 May 2024, 12:30 UTC becomes 2405011230. That is above the 32-bit maximum of
  // 2147483647, so it is stored as text and read back as a 64-bit number.
  engine::PlayerPrefs::SetString(FirstSessionTimeKey, std::to_string(now.FormatNumber("yyMMddHHmm")));
  // The same clock reading as above, kept in ticks so that the full date-time can be rebuilt
  // rather than just the minute.
  engine::PlayerPrefs::SetString(FirstSessionDateTimeKey, std::to_string(now.Ticks()));
}

// Gives 0 when the stored text is missing or not a number.
int64_t MarketingSDK::FirstSessionTime() const {
  return ParseInt64(engine::PlayerPrefs::GetString(FirstSessionTimeKey)).value_or(0);
}

engine::DateTime MarketingSDK::FirstSessionDateTime() const {
  const auto ticks = ParseInt64(engine::PlayerPrefs::GetString(FirstSessionDateTimeKey));
  // Missing, malformed or negative ticks fall back to the current time. The fallback is not
  // stored, so two such calls can give different results.
  if (!ticks || *ticks < 0) return engine::WallClock::Current().UtcNow();
  return engine::DateTime(*ticks, engine::DateTimeKind::Utc);
}

std::string MarketingSDK::LastExperimentID() const {
  return engine::PlayerPrefs::GetString(LastExperimentIDKey);
}

void MarketingSDK::Start() {
  if (!_created) return;
  // Dereferenced without a check because _created means that Awake loaded the settings, and the
  // copy stays cached unless UseSettingsAsset is called in between.
  const Core::Settings& settings = *Settings();
  // The toast is made before the managers are launched, so it is ready for their messages. If no
  // object is created, nothing is logged here, but each later message logs an error in
  // ShowInfoMessage.
  if (engine::GameObject* root =
          engine::Templates::Instantiate(settings.InfoDialogPanelPrefab, &gameObject())) {
    _infoDialogPanel = root->GetComponentInChildren<InfoDialogPanel>(true);
    if (_infoDialogPanel) {
      _infoDialogPanel->Initialize(settings);
    } else {
      engine::Log::Error(fmt::format(fmt::runtime(kNoToast), settings.InfoDialogPanelPrefab));
    }
  }
  SDKInitialize();
  engine::StartRoutine(this, CheckInternetAndStartSDK());
}

void MarketingSDK::SDKInitialize() {
  // Handed over before any manager is launched, so remote config has these values by the time its
  // own Initialize runs. The experiment is the one stored by an earlier load, since this run has
  // not fetched its configuration yet.
  _remoteConfigManager->SetUserProperties(_isFirstSession, FirstSessionTime(), LastExperimentID());
  SDKLog::Info(kStartedInitialization, kSDKInitializeTag);
  for (ManagerBase* manager : _allManagers)
    if (manager->InitializeTime() == ManagerInitializeTime::SDKInitialize) StartDelayedInitialize(*manager);
}

// Each manager gets a routine of its own, so a long delay of one does not hold up the others.
void MarketingSDK::StartDelayedInitialize(ManagerBase& manager) {
  engine::StartRoutine(this, DelayedInitialize(manager));
}

// Waits out the manager's delay, starts it, then connects its messages to the toast. The reference
// stays usable across the waits because the component owns the managers.
engine::Routine MarketingSDK::DelayedInitialize(ManagerBase& manager) {
  // Taken before any waiting, so the manager may see another value than a later broadcast.
  const GDPR::ConsentStatus status = _gdprManager->GDPRConsentStatus();
  // Stricter than the broadcast after the consent check: here a status other than these two means
  // no sharing, whereas the broadcast, where the law applies, withholds it only on Rejected.
  const bool dataSharable =
      status == GDPR::ConsentStatus::NotRequired || status == GDPR::ConsentStatus::Accepted;
  const float delay = manager.InitializeDelay();
  // Examples: 1.5 waits one and a half seconds, -3 waits three frames, -2.5 rounds to two frames,
  // and -0.4 rounds to zero and so adds no wait, just like 0.
  if (!engine::Approximately(delay, 0.0f)) {
    if (delay > 0.0f) {
      co_yield engine::WaitForSeconds(delay);
    } else {
      // Half-way values round to even, like the engine's nearest-integer rounding.
      const auto frames = static_cast<int32_t>(std::nearbyint(std::fabs(delay)));
      if (frames > 0) co_yield engine::WaitForFrames(frames);
    }
  }
  manager.Initialize(dataSharable, _isFirstSession, FirstSessionDateTime());
  // Connected once Initialize has returned, so the toast shows messages raised from then on.
  // Running this routine twice for one manager would show each message twice.
  manager.OnShowUserMessage.Add([this](const std::string& message) { ShowInfoMessage(message); });
}

// Polls once a second, without a limit, until a network is reachable, then launches the managers
// that wait for it and ends. A connection lost afterwards is not followed.
engine::Routine MarketingSDK::CheckInternetAndStartSDK() {
  SDKLog::Info(kStartedChecking, kInternetTag);
  // Tested before the first wait, so a device that is already online loses no time.
  while (engine::Network::Current().reachability() == engine::NetworkReachability::NotReachable) {
    SDKLog::Info(kNoInternet, kInternetTag);
    co_yield engine::WaitForSeconds(kInternetRecheckSeconds);
  }
  SDKLog::Info(kInternetExists, kInternetTag);
  for (ManagerBase* manager : _allManagers)
    if (manager->InitializeTime() == ManagerInitializeTime::InternetConnected)
      StartDelayedInitialize(*manager);
}

// The toast is missing when Start could not create it; the message is then dropped with the same
// error that the panel logs before its own Initialize.
void MarketingSDK::ShowInfoMessage(const std::string& message) {
  if (_infoDialogPanel) {
    _infoDialogPanel->ShowInfoMessage(message);
  } else {
    engine::Log::Error(InfoDialogPanel::NotInitializedError);
  }
}

void MarketingSDK::GDPRController_OnConsentCheckFinished() {
  const GDPR::ConsentStatus status = _gdprManager->GDPRConsentStatus();
  // The level is checked first to spare the formatting when the line would not be written.
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kConsentCompleted), GDPR::ToString(status)), kConsentTag);
  // Where consent law does not apply, sharing is on whatever the status says; where it applies,
  // only Rejected turns it off.
  const bool dataSharable = _gdprManager->GDPRApplies() ? status != GDPR::ConsentStatus::Rejected : true;
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kDataSharing), engine::ToInvariant(dataSharable)), kConsentTag);
  // The check can finish more than once. Each time the flag is broadcast again, but the managers
  // that wait for consent are launched only the first time; otherwise they would be initialized
  // and subscribed twice.
  const bool first = !_initialConsentCheckDone;
  _initialConsentCheckDone = true;
  for (ManagerBase* manager : _allManagers) {
    // Sent before the launch below, so a manager waiting for consent has the flag before
    // Initialize. Managers that have not started yet are told too, so their handlers must cope
    // with that.
    manager->DataSharableChanged(dataSharable);
    if (first && manager->InitializeTime() == ManagerInitializeTime::ConsentResult)
      StartDelayedInitialize(*manager);
  }
}

void MarketingSDK::RemoteConfig_OnLoadingCompleted() {
  _adManager->SetInterstitialCooldown(static_cast<float>(MarketingSDKRemoteConfigs::InterstitialCooldown));
  const std::string& id = MarketingSDKRemoteConfigs::ExperimentID;
  // An experiment is reported when it differs from the stored one. With "A" stored and "B" loaded,
  // Experiment_B is logged and "B" saved; the next run that loads "B" returns here. During the
  // first session the report is sent on each completed load, even for an unchanged id.
  if (LastExperimentID() == id && !_isFirstSession) return;
  _analyticsManager->LogGenericEvent(std::string(kExperimentEventPrefix) + id);
  _analyticsManager->SetUserProperty(kExperimentIDProperty, id);
  // Read back by SDKInitialize on the next launch, and by the comparison above on the next load.
  engine::PlayerPrefs::SetString(LastExperimentIDKey, id);
}

// Sends the conversion value together with the banner, interstitial and rewarded counts on each
// update, so the four user properties are refreshed as a set.
void MarketingSDK::AppTrackingManager_OnConversionValueUpdated() {
  const int32_t value = _appTrackingManager->ConversionValueInt();
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kConversionValue), value), kConversionTag);
  _analyticsManager->SetUserProperty(kConversionValueProperty, std::to_string(value));
  _analyticsManager->SetUserProperty(kBannerCountProperty,
                                     std::to_string(_appTrackingManager->ShownBannerCount()));
  _analyticsManager->SetUserProperty(kInterstitialCountProperty,
                                     std::to_string(_appTrackingManager->ShownInterstitialCount()));
  _analyticsManager->SetUserProperty(kRewardedCountProperty,
                                     std::to_string(_appTrackingManager->ShownRewardedCount()));
}

void MarketingSDK::OnGUI() {
  for (ManagerBase* manager : _allManagers) manager->OnGUI();
}

// Reaches managers that are still waiting for their start moment, so overrides cannot assume that
// Initialize has run. In a component whose Awake returned early the list is empty and nothing
// happens.
void MarketingSDK::OnApplicationPause(bool paused) {
  for (ManagerBase* manager : _allManagers) manager->OnApplicationPause(paused);
}

void MarketingSDK::OnDestroy() {
  // The comparison keeps a destroyed duplicate from clearing the slot of the instance that is
  // still in use.
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

}  // namespace Orvane::MarketingSDK::Core
