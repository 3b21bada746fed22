/*
 * Translates the SDK's analytics calls into the three kinds of events that the GameAnalytics
 * service takes: design events for generic logging, progression events for levels and ad events
 * for banners, interstitials and rewarded videos. Initialize checks the keys, starts the service
 * and leaves the ready signal to a routine that runs a frame later. Design events carry no
 * parameter names, so parameter values are joined to the key in order. Level events with
 * parameters and missed ad opportunities take two routes, as they also end in a design event.
 */
#include "marketing_sdk/production/analytics/game_analytics_platform.h"

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/services/application.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/production/analytics/log_sent.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace Orvane::MarketingSDK::Production::Analytics {
namespace {

using Core::SDKLog;
using Service = Services::GameAnalyticsService;
using Action = Service::AdAction;
using Type = Service::AdType;

constexpr std::string_view kKeysMissing =
    "GameAnalytics, Game Analytics game key or secret key not set canceling initialization.";
constexpr std::string_view kStarting = "GameAnalytics, analytics starting SDK initialize.";
constexpr std::string_view kInitialized = "GameAnalytics, analytics initialized.";
constexpr std::string_view kDesignSent = "GameAnalytics, log design event with key '";
constexpr std::string_view kParameteredSent = "GameAnalytics, parametered log design event with key '";
constexpr std::string_view kNoParameters =
    "GameAnalytics, no parameters found to send with event, use LogGenericEvent instead.";
constexpr std::string_view kTooManyParameters =
    "GameAnalytics, design event only supports up to four parameters. Ignoring other parameters.";

Service& GA() { return Services::ServiceHub::GameAnalytics(); }

// A value as a part of a design id: numbers in the invariant culture, texts as they are.
void AppendValue(std::string& out, const engine::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    out += *text;
  } else {
    out += engine::ToText(value);
  }
}

}  // namespace

GameAnalyticsPlatform::GameAnalyticsPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings)
    : AnalyticsPlatformBase(monoHandler, settings) {
  SetPlatformID(std::string(GameAnalyticsPlatformID));
}

void GameAnalyticsPlatform::Initialize(bool dataSharable) {
  const Core::SDKConfigs& configs = Settings().SDKConfigs;
  // Every platform other than iOS, an editor included, is checked against the Android keys.
  const bool iOS = engine::Application::Current().platform() == engine::RuntimePlatform::IPhonePlayer;
  const std::string& gameKey = iOS ? configs.GameAnalyticsIOSGameKey : configs.GameAnalyticsAndroidGameKey;
  const std::string& secretKey =
      iOS ? configs.GameAnalyticsIOSSecretKey : configs.GameAnalyticsAndroidSecretKey;
  // Only tested for emptiness: the keys are secrets and go nowhere from here.
  if (gameKey.empty() || secretKey.empty()) {
    SDKLog::Warning(kKeysMissing, "Initialize");
    // With either key missing the service is not started and InitializeFinished is not called.
    return;
  }
  SDKLog::Info(kStarting, "Initialize");
  GA().AddComponent(MonoHandler().gameObject());
  // The consent is set before Start, so the service does not start under an older setting.
  GA().SetEventSubmission(dataSharable);
  GA().Start();
  // The routine runs on the MonoHandler, so Initialize returns before the platform is reported
  // ready.
  engine::StartRoutine(&MonoHandler(), InitializeWaitDelay());
}

engine::Routine GameAnalyticsPlatform::InitializeWaitDelay() {
  // Everything below this line waits for the next frame, which puts InitializeFinished after the
  // frame in which Start was called.
  co_yield engine::NextFrame();
  InitializeFinished();
  SDKLog::Info(kInitialized, "InitializeWaitDelay");
}

// Passed on at once and not stored here; a later Initialize sets the switch again from its own
// argument.
void GameAnalyticsPlatform::DataSharableChanged(bool dataSharable) { GA().SetEventSubmission(dataSharable); }

void GameAnalyticsPlatform::LogGenericEvent(std::string_view key) {
  GA().SendDesignEvent(key);
  LogSent(kDesignSent, key, "LogGenericEvent");
}

void GameAnalyticsPlatform::LogGenericEventWithParams(std::string_view key, EventParameters parameters) {
  if (parameters.empty()) {
    SDKLog::Error(kNoParameters, "LogGenericEventWithParams");
    return;
  }
  // The warning does not stop the event: it is still sent with the first MaxDesignParameters
  // values.
  if (parameters.size() > MaxDesignParameters)
    SDKLog::Warning(kTooManyParameters, "LogGenericEventWithParams");
  _designId.assign(key);
  // Only values are joined, so their meaning rests on their order: key "boss" with the values 3
  // and "fire" gives "boss:3:fire".
  for (size_t i = 0; i < parameters.size() && i < MaxDesignParameters; ++i) {
    _designId.push_back(':');
    AppendValue(_designId, parameters[i].value);
  }
  GA().SendDesignEvent(_designId);
  // Logs the joined id rather than the bare key, so the log shows what was really sent.
  LogSent(kParameteredSent, _designId, "LogGenericEventWithParams");
}

Service::ProgressionStatus GameAnalyticsPlatform::ProgressionStatusOf(LevelStatus status) {
  switch (status) {
    case LevelStatus::Start: return Service::ProgressionStatus::Start;
    case LevelStatus::Success: return Service::ProgressionStatus::Complete;
    case LevelStatus::Fail: return Service::ProgressionStatus::Fail;
    // Any other status becomes Undefined, and LogLevelEvent still sends its progression event with
    // that value.
    default: return Service::ProgressionStatus::Undefined;
  }
}

void GameAnalyticsPlatform::LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID,
                                          LevelStatus status, std::optional<float> time,
                                          EventParameters parameters) {
  const Service::ProgressionStatus progression = ProgressionStatusOf(status);
  // Invariant, not the device's locale: a comma would split the design id's parts apart.
  const std::string timeText = time ? engine::ToInvariant(*time) : std::string("0");
  const std::string index = std::to_string(levelProgressIndex);
  // Sent for each level event, with or without parameters. A missing time arrives as "0", so the
  // receiver cannot tell it from a level that took no time.
  GA().SendProgressionEvent(progression, index, levelID, timeText);
  // Without parameters from the caller, the progression event is the whole report; otherwise a
  // design event follows.
  if (Core::Analytics::IsAbsent(parameters)) return;
  // The vector is reused: if the last call left six entries, this cuts it back to four, and those
  // are overwritten below. Skipping it would carry old caller parameters into this event.
  _levelParameters.resize(4);
  _levelParameters[0] = {std::string(LevelProgressIndexKey), engine::Value(levelProgressIndex)};
  _levelParameters[1] = {std::string(LevelIDKey), engine::Value(std::string(levelID))};
  _levelParameters[2] = {std::string(LevelStatusKey),
                         engine::Value(std::string(Services::ToString(progression)))};
  _levelParameters[3] = {std::string(LevelTimeKey), engine::Value(timeText)};
  // The caller's parameters go behind the four level entries, which keeps the level values at
  // fixed places in the design id.
  _levelParameters.insert(_levelParameters.end(), parameters.begin(), parameters.end());
  // The list holds at least the four level entries, so the check for an empty list cannot reject
  // it. For index 7 and level "L7" the id starts with the event key followed by ":7:L7:", then
  // come the status and the time.
  LogGenericEventWithParams(LevelEventKey, _levelParameters);
}

Service::NoAdReason GameAnalyticsPlatform::NoAdReasonOf(AdFailReason reason) {
  switch (reason) {
    case AdFailReason::Unknown: return Service::NoAdReason::Unknown;
    // An ad that was not ready is reported as one that could not be filled.
    case AdFailReason::NotReady: return Service::NoAdReason::NoFill;
    case AdFailReason::DisplayFailed: return Service::NoAdReason::InternalError;
    case AdFailReason::Offline: return Service::NoAdReason::Offline;
  }
  // Reached only by a value outside the named reasons. With no default in the switch, compilers
  // can warn when a new reason is added but not mapped.
  return Service::NoAdReason::Undefined;
}

void GameAnalyticsPlatform::LogBannerAdLoadRequestedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Request, Type::Banner, pid, unit);
}
void GameAnalyticsPlatform::LogBannerAdLoadedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Loaded, Type::Banner, pid, unit);
}
void GameAnalyticsPlatform::LogBannerAdShownEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Show, Type::Banner, pid, unit);
}
void GameAnalyticsPlatform::LogBannerAdClickedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Clicked, Type::Banner, pid, unit);
}
void GameAnalyticsPlatform::LogInterstitialAdLoadRequestedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Request, Type::Interstitial, pid, unit);
}
void GameAnalyticsPlatform::LogInterstitialAdLoadedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Loaded, Type::Interstitial, pid, unit);
}
void GameAnalyticsPlatform::LogInterstitialAdShownEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Show, Type::Interstitial, pid, unit);
}
void GameAnalyticsPlatform::LogInterstitialAdShowFailedEvent(std::string_view pid, std::string_view unit,
                                                             AdFailReason reason) {
  // Show failures are the ad events that pass a reason as a fifth argument.
  GA().SendAdEvent(Action::FailedShow, Type::Interstitial, pid, unit, NoAdReasonOf(reason));
}
void GameAnalyticsPlatform::LogInterstitialAdClickedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Clicked, Type::Interstitial, pid, unit);
}
void GameAnalyticsPlatform::LogInterstitialMissedOpportunityEvent(std::string_view pid,
                                                                  std::string_view unit) {
  // The action Undefined does not say what happened, so the design event that follows names the
  // missed opportunity by its key.
  GA().SendAdEvent(Action::Undefined, Type::Interstitial, pid, unit);
  LogGenericEvent(InterstitialMissedOpportunity);
}
// Request and load events have no origin, so they pass the pid in the place where the later
// rewarded events put the origin. Events of one rewarded ad can therefore carry different ad SDK
// names.
void GameAnalyticsPlatform::LogRewardedAdLoadRequestedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Request, Type::RewardedVideo, pid, unit);
}
void GameAnalyticsPlatform::LogRewardedAdLoadedEvent(std::string_view pid, std::string_view unit) {
  GA().SendAdEvent(Action::Loaded, Type::RewardedVideo, pid, unit);
}
// The rewarded events that carry an origin name the origin as the ad SDK.
void GameAnalyticsPlatform::LogRewardedAdShownEvent(std::string_view, std::string_view unit,
                                                    std::string_view origin) {
  // The first argument is left unnamed because the origin takes its place.
  GA().SendAdEvent(Action::Show, Type::RewardedVideo, origin, unit);
}
void GameAnalyticsPlatform::LogRewardedAdShowFailedEvent(std::string_view, std::string_view unit,
                                                         std::string_view origin, AdFailReason reason) {
  GA().SendAdEvent(Action::FailedShow, Type::RewardedVideo, origin, unit, NoAdReasonOf(reason));
}
void GameAnalyticsPlatform::LogRewardedAdRewardEarnedEvent(std::string_view, std::string_view unit,
                                                           std::string_view origin) {
  // The reward has an action of its own, so it can be counted apart from the Show event.
  GA().SendAdEvent(Action::RewardReceived, Type::RewardedVideo, origin, unit);
}
void GameAnalyticsPlatform::LogRewardedMissedOpportunityEvent(std::string_view, std::string_view unit,
                                                              std::string_view origin) {
  // Reported twice like the interstitial case, but the ad event carries the origin; the design
  // event holds only its key.
  GA().SendAdEvent(Action::Undefined, Type::RewardedVideo, origin, unit);
  LogGenericEvent(RewardedMissedOpportunity);
}

}  // namespace Orvane::MarketingSDK::Production::Analytics
