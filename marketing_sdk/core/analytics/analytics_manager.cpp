/*
 * Turns one event call into one call per usable platform: each event method writes an info log
 * line, then hands a small lambda to Dispatch. The constructor builds three tables that share one
 * index: platforms, cachers and first-session flags. Initialize hooks each platform's ready report
 * before starting it, and OnPlatformInitializeFinished then replays the held calls and, in a first
 * session, adds the first-session record. Events may be logged before Initialize, as the cachers
 * exist from construction on.
 */
#include "marketing_sdk/core/analytics/analytics_manager.h"

#include <fmt/format.h>

#include "engine/core/number_text.h"
#include "engine/services/wall_clock.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::Core::Analytics {
namespace {

constexpr std::string_view kConstructorTag = "AnalyticsManager";
constexpr std::string_view kCreatingPlatform = "Creating analytics platform with name ";
constexpr std::string_view kNoPlatform = "No analytics platform could be created for ";
constexpr std::string_view kCreated = "Analytics Manager created.";
constexpr std::string_view kInitializing = "Initializing Analytics Manager.";
constexpr std::string_view kInitializeTag = "Initialize";
// The pattern stops at the hour, so platforms that become ready within the same UTC hour get the
// same text.
constexpr std::string_view kFirstSessionTimeFormat = "yyMMddHH";

// This text and the two after it end in an opening quote, and the format strings at their call
// sites add the closing one. With name a and value b the log reads: Setting user property with
// name-value 'a' : 'b'.
constexpr std::string_view kUserProperty = "Setting user property with name-value '";
constexpr std::string_view kGenericEvent = "Sending generic log event with key '";
constexpr std::string_view kGenericParamsEvent = "Sending generic parametered log event with key '";
constexpr std::string_view kLevelEvent = "Sending level event with";
constexpr std::string_view kBannerLoadRequested = "Sending banner ad load requested event.";
constexpr std::string_view kBannerLoaded = "Sending banner ad loaded event.";
constexpr std::string_view kBannerShown = "Sending banner ad shown event.";
constexpr std::string_view kBannerClicked = "Sending banner ad clicked event.";
// LogImpression fills {0} with the ad unit, {1} with the revenue already turned into text and {2}
// with the network name. As {1} receives a string, a number format such as {1:.2f} would make fmt
// throw at run time.
constexpr std::string_view kBannerImpression =
    "Sending banner ad impression event with unitID: {0} revenue: {1} network: {2}";
constexpr std::string_view kInterstitialLoadRequested = "Sending interstitial ad load requested event.";
constexpr std::string_view kInterstitialLoaded = "Sending interstitial ad loaded event.";
constexpr std::string_view kInterstitialShown = "Sending interstitial ad shown event.";
constexpr std::string_view kInterstitialShowFailed = "Sending interstitial ad show failed event.";
constexpr std::string_view kInterstitialClicked = "Sending interstitial ad clicked event.";
constexpr std::string_view kInterstitialMissed = "Sending interstitial ad missed opportunity event.";
constexpr std::string_view kInterstitialImpression =
    "Sending interstitial ad impression event with unitID: {0} revenue: {1} network: {2}";
constexpr std::string_view kRewardedLoadRequested = "Sending rewarded ad load requested event.";
constexpr std::string_view kRewardedLoaded = "Sending rewarded ad loaded event.";
constexpr std::string_view kRewardedShown = "Sending rewarded ad shown event.";
constexpr std::string_view kRewardedShowFailed = "Sending rewarded ad show failed event.";
constexpr std::string_view kRewardedRewardEarned = "Sending rewarded ad reward earned event.";
constexpr std::string_view kRewardedMissed = "Sending rewarded ad missed opportunity event.";
constexpr std::string_view kRewardedImpression =
    "Sending rewarded ad impression event with unitID: {0} revenue: {1} network: {2}";

}  // namespace

// Points a zero-length span at a static object, so data() is not null and IsAbsent answers false;
// a default-constructed span has null data and answers true. The anchor is static because the
// pointer must stay valid after the return.
EventParameters NoEventParameters() {
  static const EventParameter kAnchor{};
  return EventParameters(&kAnchor, 0);
}

const char* ToString(LevelStatus status) {
  switch (status) {
    case LevelStatus::Fail: return "Fail";
    case LevelStatus::Success: return "Success";
    case LevelStatus::Start: return "Start";
    case LevelStatus::Skip: return "Skip";
  }
  // Reached only for a number outside 0 to 3 that was cast to LevelStatus, for example 7. The
  // caller then gets an empty text and not a null pointer.
  return "";
}

// Creates the platforms without starting them; that is left to Initialize.
AnalyticsManager::AnalyticsManager(MarketingSDK& monoHandler, const Core::Settings& settings)
    : ManagerBase(monoHandler, settings) {
  SetInitializeTime(ManagerInitializeTime::ConsentResult, 0.0f);
  // The list is taken as it stands: a name that appears twice makes two platforms, and both
  // receive every event.
  for (const std::string& name : settings.AnalyticsPlatformTypeName) {
    SDKLog::Info(std::string(kCreatingPlatform) + name + ".", kConstructorTag);
    auto platform = GenericUtilities::CreateInstanceFromTypeName<AnalyticsPlatformBase>(
        name, DummyPlatformTypeName, PlatformHost(monoHandler), PlatformSettings(settings));
    if (!platform) SDKLog::Error(std::string(kNoPlatform) + name + ".", kConstructorTag);
    // A failed creation is stored as null and not skipped. With three names of which the second
    // fails, the third platform keeps index 2, so indexes still match the settings. This is why
    // the loops over platforms test for null.
    analyticsPlatforms.push_back(std::move(platform));
  }
  // Null slots get a cacher too, which keeps the tables the same length; Dispatch and GetCacher
  // index this table with bounds taken from analyticsPlatforms.
  for (size_t i = 0; i < analyticsPlatforms.size(); ++i)
    _analyticsCacherTable.push_back(std::make_unique<AnalyticsCacher>(monoHandler, settings));
  _firstSessionSent.assign(analyticsPlatforms.size(), false);
  SDKLog::Info(kCreated, kConstructorTag);
}

AnalyticsManager::~AnalyticsManager() = default;

// The first-session time argument is left unnamed because the stamp that platforms receive is read
// from the clock when each one reports ready.
void AnalyticsManager::Initialize(bool dataSharable, bool isFirstSession,
                                  engine::DateTime /*firstSessionTime*/) {
  SDKLog::Info(kInitializing, kInitializeTag);
  // Must be set before the loop: a platform may report ready inside its own Initialize call, and
  // the handler reads this flag.
  _isFirstSession = isFirstSession;
  for (size_t i = 0; i < analyticsPlatforms.size(); ++i) {
    AnalyticsPlatformBase* platform = analyticsPlatforms[i].get();
    if (!platform) continue;
    // Subscribing comes before Initialize, or a report raised during that call would be missed and
    // the held events would stay in the cacher. The handler keeps the slot index, so slots must
    // not be reordered or removed afterwards.
    platform->OnInitializeFinished.Add([this, i] { OnPlatformInitializeFinished(i); });
    platform->Initialize(dataSharable);
  }
}

// Runs on each ready report of one platform. IsInitialized is already true here, so new events go
// directly to the platform even while the replay is still running.
void AnalyticsManager::OnPlatformInitializeFinished(size_t index) {
  AnalyticsPlatformBase& platform = *analyticsPlatforms[index];
  // Moving the pointer out empties the table entry before the replay starts, so a second report
  // finds null and replays nothing. The cacher itself is destroyed at the end of this statement.
  if (auto cacher = std::move(_analyticsCacherTable[index])) cacher->ApplyCachedDataToPlatform(platform);
  // A platform that reports twice gets the first-session record once.
  if (!_isFirstSession || _firstSessionSent[index]) return;
  // Set before the two sends, so that a report raised from within them already finds the record
  // marked as sent.
  _firstSessionSent[index] = true;
  // Calls this platform directly, as Dispatch would send the event to the others as well. Coming
  // after the replay, it follows the events that were held back.
  platform.LogGenericEvent(FirstSessionEventName);
  const std::string now = engine::WallClock::Current().UtcNow().Format(std::string(kFirstSessionTimeFormat));
  platform.SetUserProperty(FirstSessionStartTimeUserPropertyKey, now);
}

// The pointer refers to the platform's own string, so it is valid only while that platform lives
// and shows later changes of the ID. An empty slot gives null, just like a bad index.
const std::string* AnalyticsManager::GetPlatformID(int32_t platformIndex) const {
  if (platformIndex < 0 || platformIndex >= PlatformCount() || !analyticsPlatforms[platformIndex])
    return nullptr;
  return &analyticsPlatforms[platformIndex]->PlatformID();
}

// False has three causes: a bad index, an empty slot, or a platform that has not reported ready.
bool AnalyticsManager::GetPlatformInitializeStatus(int32_t platformIndex) const {
  if (platformIndex < 0 || platformIndex >= PlatformCount() || !analyticsPlatforms[platformIndex])
    return false;
  return analyticsPlatforms[platformIndex]->IsInitialized();
}

// For a slot whose platform could not be created the cacher stays in place, as no ready report
// ever empties it. A non-null result therefore does not prove that a platform will take the
// events.
const AnalyticsCacher* AnalyticsManager::GetCacher(int32_t platformIndex) const {
  if (platformIndex < 0 || platformIndex >= PlatformCount()) return nullptr;
  return _analyticsCacherTable[platformIndex].get();
}

// Reaches platforms that are not initialized yet too; unlike events, the change is neither held
// back nor replayed.
void AnalyticsManager::OnDataSharableChanged(bool dataSharable) {
  for (auto& platform : analyticsPlatforms)
    if (platform) platform->DataSharableChanged(dataSharable);
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  for (auto& platform : analyticsPlatforms)
    if (platform) platform->OnApplicationPause(paused);
}

// Used for fixed texts, which cost no formatting, so there is no level check here as there is in
// LogImpression.
void AnalyticsManager::LogSending(std::string_view text, std::string_view tag) const {
  SDKLog::Info(text, tag);
}

void AnalyticsManager::LogImpression(std::string_view format, std::string_view adUnitID,
                                     const Ads::AdInfo& info, std::string_view tag) const {
  // Leaves early so that no text is built when info logging is off.
  if (!SDKLog::IsEnabled(LogLevel::Info)) return;
  // The format arrives as a parameter, so fmt cannot check it at compile time and needs
  // fmt::runtime.
  SDKLog::Info(
      fmt::format(fmt::runtime(format), adUnitID, engine::ToInvariant(info.Revenue), info.NetworkName), tag);
}

// Does its own loop because Dispatch would pass the call to the cacher of a platform that is not
// ready. The log line is written even when no platform takes the property.
void AnalyticsManager::SetUserProperty(std::string_view propertyName, std::string_view value) {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format("{}{}' : '{}' ", kUserProperty, propertyName, value), "SetUserProperty");
  for (auto& platform : analyticsPlatforms)
    if (platform && platform->IsInitialized()) platform->SetUserProperty(propertyName, value);
}

void AnalyticsManager::LogGenericEvent(std::string_view key) {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format("{}{}'", kGenericEvent, key), "LogGenericEvent");
  // Capturing by reference is fine because Dispatch runs the lambda before it returns and does not
  // store it. The cacher is called through the same interface as a platform.
  Dispatch([&](AnalyticsPlatformBase& p) { p.LogGenericEvent(key); });
}

// The other overloads of this name end here, so logging and dispatch happen once per event.
void AnalyticsManager::LogGenericEventWithParams(std::string_view key, EventParameters parameters) {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format("{}{}'", kGenericParamsEvent, key), "LogGenericEventWithParams");
  Dispatch([&](AnalyticsPlatformBase& p) { p.LogGenericEventWithParams(key, parameters); });
}

void AnalyticsManager::LogGenericEventWithParams(std::string_view key, std::string n1, engine::Value v1) {
  // The list lives on the stack until the forwarded call returns, so a receiver that needs the
  // parameters later must copy them. Passing a span selects the overload above and not this one
  // again.
  const EventParameter list[] = {{std::move(n1), std::move(v1)}};
  LogGenericEventWithParams(key, EventParameters(list));
}

void AnalyticsManager::LogGenericEventWithParams(std::string_view key, std::string n1, engine::Value v1,
                                                 std::string n2, engine::Value v2) {
  const EventParameter list[] = {{std::move(n1), std::move(v1)}, {std::move(n2), std::move(v2)}};
  LogGenericEventWithParams(key, EventParameters(list));
}

void AnalyticsManager::LogGenericEventWithParams(std::string_view key, std::string n1, engine::Value v1,
                                                 std::string n2, engine::Value v2, std::string n3,
                                                 engine::Value v3) {
  const EventParameter list[] = {
      {std::move(n1), std::move(v1)}, {std::move(n2), std::move(v2)}, {std::move(n3), std::move(v3)}};
  LogGenericEventWithParams(key, EventParameters(list));
}

// Four pairs is the widest of these overloads; longer lists go through the span overload.
void AnalyticsManager::LogGenericEventWithParams(std::string_view key, std::string n1, engine::Value v1,
                                                 std::string n2, engine::Value v2, std::string n3,
                                                 engine::Value v3, std::string n4, engine::Value v4) {
  const EventParameter list[] = {{std::move(n1), std::move(v1)},
                                 {std::move(n2), std::move(v2)},
                                 {std::move(n3), std::move(v3)},
                                 {std::move(n4), std::move(v4)}};
  LogGenericEventWithParams(key, EventParameters(list));
}

// Both overloads below pass their time on unchanged, so the default for a missing time is applied
// in one place.
void AnalyticsManager::LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                                     std::optional<float> time, EventParameters parameters) {
  LogSending(kLevelEvent, "LogLevelEvent");
  // Always holds a value, so receivers cannot tell a missing time from a measured 0. It is wrapped
  // in an optional again because the platform method takes one.
  const std::optional<float> sent = time.value_or(0.0f);
  Dispatch([&](AnalyticsPlatformBase& p) {
    p.LogLevelEvent(levelProgressIndex, levelID, status, sent, parameters);
  });
}

void AnalyticsManager::LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                                     std::optional<float> time, std::string n1, engine::Value v1) {
  const EventParameter list[] = {{std::move(n1), std::move(v1)}};
  LogLevelEvent(levelProgressIndex, levelID, status, time, EventParameters(list));
}

void AnalyticsManager::LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                                     std::optional<float> time, std::string n1, engine::Value v1,
                                     std::string n2, engine::Value v2) {
  const EventParameter list[] = {{std::move(n1), std::move(v1)}, {std::move(n2), std::move(v2)}};
  LogLevelEvent(levelProgressIndex, levelID, status, time, EventParameters(list));
}

// Defines a method that logs a fixed text and forwards both IDs. Name serves as the manager
// method, the platform method and, through #Name, the log tag, so the manager and
// AnalyticsPlatformBase must spell it alike.
#define ORVANE_AD_EVENT(Name, Text)                                                       \
  void AnalyticsManager::Name(std::string_view adPlatformID, std::string_view adUnitID) { \
    LogSending(Text, #Name);                                                              \
    Dispatch([&](AnalyticsPlatformBase& p) { p.Name(adPlatformID, adUnitID); });          \
  }
// Same as above with a third argument, the origin, which goes to the platforms but not into the
// log line.
#define ORVANE_AD_ORIGIN_EVENT(Name, Text)                                               \
  void AnalyticsManager::Name(std::string_view adPlatformID, std::string_view adUnitID,  \
                              std::string_view origin) {                                 \
    LogSending(Text, #Name);                                                             \
    Dispatch([&](AnalyticsPlatformBase& p) { p.Name(adPlatformID, adUnitID, origin); }); \
  }

// Only events whose arguments are plain texts are generated here. Those that carry an AdInfo or an
// AdFailReason are written out below.
ORVANE_AD_EVENT(LogBannerAdLoadRequestedEvent, kBannerLoadRequested)
ORVANE_AD_EVENT(LogBannerAdLoadedEvent, kBannerLoaded)
ORVANE_AD_EVENT(LogBannerAdShownEvent, kBannerShown)
ORVANE_AD_EVENT(LogBannerAdClickedEvent, kBannerClicked)
ORVANE_AD_EVENT(LogInterstitialAdLoadRequestedEvent, kInterstitialLoadRequested)
ORVANE_AD_EVENT(LogInterstitialAdLoadedEvent, kInterstitialLoaded)
ORVANE_AD_EVENT(LogInterstitialAdShownEvent, kInterstitialShown)
ORVANE_AD_EVENT(LogInterstitialAdClickedEvent, kInterstitialClicked)
ORVANE_AD_EVENT(LogInterstitialMissedOpportunityEvent, kInterstitialMissed)
ORVANE_AD_EVENT(LogRewardedAdLoadRequestedEvent, kRewardedLoadRequested)
ORVANE_AD_EVENT(LogRewardedAdLoadedEvent, kRewardedLoaded)
ORVANE_AD_ORIGIN_EVENT(LogRewardedAdShownEvent, kRewardedShown)
ORVANE_AD_ORIGIN_EVENT(LogRewardedAdRewardEarnedEvent, kRewardedRewardEarned)
ORVANE_AD_ORIGIN_EVENT(LogRewardedMissedOpportunityEvent, kRewardedMissed)
#undef ORVANE_AD_EVENT
#undef ORVANE_AD_ORIGIN_EVENT

void AnalyticsManager::LogBannerAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                                  const Ads::AdInfo& adInfo) {
  // The ad platform ID is passed to the platforms but does not appear in the log line.
  LogImpression(kBannerImpression, adUnitID, adInfo, "LogBannerAdImpressionEvent");
  Dispatch([&](AnalyticsPlatformBase& p) { p.LogBannerAdImpressionEvent(adPlatformID, adUnitID, adInfo); });
}

void AnalyticsManager::LogInterstitialAdShowFailedEvent(std::string_view adPlatformID,
                                                        std::string_view adUnitID,
                                                        Ads::AdFailReason adFailReason) {
  // The log text is fixed, so the fail reason reaches the platforms only.
  LogSending(kInterstitialShowFailed, "LogInterstitialAdShowFailedEvent");
  Dispatch([&](AnalyticsPlatformBase& p) {
    p.LogInterstitialAdShowFailedEvent(adPlatformID, adUnitID, adFailReason);
  });
}

void AnalyticsManager::LogInterstitialAdImpressionEvent(std::string_view adPlatformID,
                                                        std::string_view adUnitID,
                                                        const Ads::AdInfo& adInfo) {
  LogImpression(kInterstitialImpression, adUnitID, adInfo, "LogInterstitialAdImpressionEvent");
  Dispatch(
      [&](AnalyticsPlatformBase& p) { p.LogInterstitialAdImpressionEvent(adPlatformID, adUnitID, adInfo); });
}

void AnalyticsManager::LogRewardedAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                                    std::string_view origin, Ads::AdFailReason adFailReason) {
  LogSending(kRewardedShowFailed, "LogRewardedAdShowFailedEvent");
  Dispatch([&](AnalyticsPlatformBase& p) {
    p.LogRewardedAdShowFailedEvent(adPlatformID, adUnitID, origin, adFailReason);
  });
}

// The origin is forwarded but not logged, since the impression format has places for unit, revenue
// and network only.
void AnalyticsManager::LogRewardedAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                                    std::string_view origin, const Ads::AdInfo& adInfo) {
  LogImpression(kRewardedImpression, adUnitID, adInfo, "LogRewardedAdImpressionEvent");
  Dispatch([&](AnalyticsPlatformBase& p) {
    p.LogRewardedAdImpressionEvent(adPlatformID, adUnitID, origin, adInfo);
  });
}

}  // namespace Orvane::MarketingSDK::Core::Analytics
