/*
 * Turns ad moments into calls on an attribution platform object and keeps a running conversion
 * value in stored preferences. The constructor creates the platform and copies the event tokens;
 * Initialize then supplies the first-session time, so it has to run before impressions can be
 * measured against the 24-hour window. An impression first goes through the conversion update,
 * which may do nothing, and then sends its token. When no platform exists, the preferences and the
 * event still work and only the platform calls are left out.
 */
#include "marketing_sdk/core/app_tracking/app_tracking_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/data/player_prefs.h"
#include "engine/services/application.h"
#include "engine/services/wall_clock.h"
#include "marketing_sdk/core/marketing_sdk_remote_configs.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::Core::AppTracking {
namespace {

constexpr std::string_view kConstructorTag = "AppTrackingManager";
constexpr std::string_view kCreated = "App Tracking Manager created.";
constexpr std::string_view kNoPlatform = "No app tracking platform could be created; nothing is tracked.";
constexpr std::string_view kInitializing = "Initializing App Tracking Manager.";
constexpr std::string_view kInitializeTag = "Initialize";
constexpr std::string_view kUpdating = "Updating conversion value.";
constexpr std::string_view kUpdatingTag = "UpdateConversionValueForImpression";
constexpr std::string_view kRevenue = "Tracking revenue event.";
// Upper limit of the value sent to the platform; the stored float is not capped and may grow past
// it.
constexpr int32_t kMaxConversionValue = 63;

}  // namespace

const char* ToString(ATTStatus status) {
  switch (status) {
    case ATTStatus::NotAvailable: return "NotAvailable";
    case ATTStatus::NotDetermined: return "NotDetermined";
    case ATTStatus::Restricted: return "Restricted";
    case ATTStatus::Denied: return "Denied";
    case ATTStatus::Authorized: return "Authorized";
  }
  // Reached only by a number cast from outside the enum. With no default case above, a compiler
  // can warn when a new status is not handled.
  return "";
}

AppTrackingManager::AppTrackingManager(MarketingSDK& monoHandler, const Core::Settings& settings)
    : ManagerBase(monoHandler, settings) {
  SetInitializeTime(ManagerInitializeTime::SDKInitialize, 0.0f);
  // The result can be null, so every later use of the platform tests it first.
  appTrackingPlatform = GenericUtilities::CreateInstanceFromTypeName<AppTrackingPlatformBase>(
      settings.AppTrackingPlatformTypeName, DummyPlatformTypeName, PlatformHost(monoHandler),
      PlatformSettings(settings));
  if (!appTrackingPlatform) SDKLog::Error(kNoPlatform, kConstructorTag);
  // The tokens are copied into strings here, so a later change to the settings does not reach
  // them.
  const SDKConfigs& c = settings.SDKConfigs;
  InterstitialClickEventToken = c.AdjustInterstitialClickEvent;
  InterstitialImpressionEventToken = c.AdjustInterstitialImpressionEvent;
  InterstitialMissedOpportunityEventToken = c.AdjustInterstitialMissedOpportunityEvent;
  RewardedImpressionEventToken = c.AdjustRewardedImpressionEvent;
  RewardedMissedOpportunityEventToken = c.AdjustRewardedMissedOpportunityEvent;
  BannerImpressionEventToken = c.AdjustBannerImpressionEvent;
  SDKLog::Info(kCreated, kConstructorTag);
}

AppTrackingManager::~AppTrackingManager() = default;

void AppTrackingManager::Initialize(bool dataSharable, bool isFirstSession,
                                    engine::DateTime firstSessionTime) {
  // Stored before the platform test, because the conversion window needs the time even when there
  // is no platform.
  _isFirstSession = isFirstSession;
  _firstSessionTime = firstSessionTime;
  SDKLog::Info(kInitializing, kInitializeTag);
  if (!appTrackingPlatform) return;
  appTrackingPlatform->Initialize(dataSharable);
  // A first session reports 0 once the platform has been initialized. Later sessions send nothing
  // here; the platform next hears a value at an impression inside the window.
  if (isFirstSession) appTrackingPlatform->UpdateConversionValue(0);
}

void AppTrackingManager::OnDataSharableChanged(bool dataSharable) {
  // A change that arrives before the platform is initialized is dropped here, since Initialize
  // hands over the flag itself.
  if (appTrackingPlatform && appTrackingPlatform->IsInitialized())
    appTrackingPlatform->DataSharableChanged(dataSharable);
}

void AppTrackingManager::Track(std::string_view text, std::string_view tag, const std::string& token) {
  SDKLog::Info(text, tag);  // the token is a secret of the build: never in the line
  if (appTrackingPlatform) appTrackingPlatform->TrackEvent(token);
}

void AppTrackingManager::TrackInterstitialClickEvent() {
  Track("Tracking interstitial click event.", "TrackInterstitialClickEvent", InterstitialClickEventToken);
}

void AppTrackingManager::TrackInterstitialImpressionEvent() {
  // Runs before Track, so listeners of OnConversionValueUpdated are called before the token is
  // sent. An early return inside it does not stop the token event.
  UpdateConversionValueForImpression(ImpressionKind::Interstitial);
  Track("Tracking interstitial impression event.", "TrackInterstitialImpressionEvent",
        InterstitialImpressionEventToken);
}

void AppTrackingManager::TrackInterstitialMissedOpportunityEvent() {
  Track("Tracking interstitial missed opportunity event.", "TrackInterstitialMissedOpportunityEvent",
        InterstitialMissedOpportunityEventToken);
}

void AppTrackingManager::TrackRewardedImpressionEvent() {
  UpdateConversionValueForImpression(ImpressionKind::Rewarded);
  Track("Tracking rewarded impression event.", "TrackRewardedImpressionEvent", RewardedImpressionEventToken);
}

void AppTrackingManager::TrackRewardedMissedOpportunityEvent() {
  Track("Tracking rewarded missed opportunity event.", "TrackRewardedMissedOpportunityEvent",
        RewardedMissedOpportunityEventToken);
}

void AppTrackingManager::TrackBannerImpressionEvent() {
  UpdateConversionValueForImpression(ImpressionKind::Banner);
  Track("Tracking banner impression event.", "TrackBannerImpressionEvent", BannerImpressionEventToken);
}

TrackResult AppTrackingManager::TrackRevenueEvent(std::string_view platformID, double revenue,
                                                  std::string_view networkName, std::string_view adUnitId,
                                                  std::string_view placement) {
  SDKLog::Info(kRevenue, "TrackRevenueEvent");
  // A default result has an empty error, so ok() is true and nothing is logged here; the
  // constructor has already reported the missing platform.
  if (!appTrackingPlatform) return {};
  const TrackResult result =
      appTrackingPlatform->TrackRevenueEvent(platformID, revenue, networkName, adUnitId, placement);
  if (!result.ok()) SDKLog::Error(result.error, "TrackRevenueEvent");
  return result;
}

void AppTrackingManager::ShowATTDialogOrGetStatus(std::function<void(ATTStatus)> callback) {
  if (appTrackingPlatform) {
    appTrackingPlatform->ShowATTDialogOrGetStatus(std::move(callback));
  } else if (callback) {
    // Answers at once, inside this call, so a caller waiting for a status still gets one. An empty
    // function is tested for because calling it would throw.
    callback(ATTStatus::NotAvailable);
  }
}

ATTStatus AppTrackingManager::GetATTStatus() {
  return appTrackingPlatform ? appTrackingPlatform->GetATTStatus() : ATTStatus::NotAvailable;
}

float AppTrackingManager::ConversionValue() const {
  return engine::PlayerPrefs::GetFloat(ConversionValueKey, 0.0f);
}

int32_t AppTrackingManager::ConversionValueInt() const {
  const float value = ConversionValue();
  if (!(value > 0.0f)) return 0;  // also NaN
  // Compared as a float before the cast, because converting a float beyond the int32_t range is
  // undefined. A stored 1e12 returns 63 here.
  if (value >= static_cast<float>(kMaxConversionValue)) return kMaxConversionValue;
  // nearbyint in the default rounding mode sends ties to the even number: 2.5 gives 2, 3.5 gives 4
  // and 62.5 gives 62.
  return std::clamp(static_cast<int32_t>(std::nearbyint(value)), 0, kMaxConversionValue);
}

int32_t AppTrackingManager::ShownBannerCount() const {
  return engine::PlayerPrefs::GetInt(ShownBannerCountKey, 0);
}

int32_t AppTrackingManager::ShownInterstitialCount() const {
  return engine::PlayerPrefs::GetInt(ShownInterstitialCountKey, 0);
}

int32_t AppTrackingManager::ShownRewardedCount() const {
  return engine::PlayerPrefs::GetInt(ShownRewardedCountKey, 0);
}

bool AppTrackingManager::IsConversionValueUpdatable() const {
  const double seconds = engine::WallClock::Current().UtcNow().SecondsSince(_firstSessionTime);
  // The window is 24 * 3600 = 86400 seconds. At 86399 the quotient truncates to 0 and updates are
  // allowed; at 86400 it is 1 and they stop. Truncation goes toward zero, so a clock set back by
  // less than a day still counts as inside, while two days back gives -2 and does not.
  return std::trunc(seconds / (ConversionValueUpdatableHourDuration * 3600.0)) == 0.0;
}

void AppTrackingManager::UpdateConversionValueForImpression(ImpressionKind kind) {
  // Outside the window or off the iPhone nothing below happens, so the stored counts cover only
  // impressions from that first day, not all impressions shown.
  if (!IsConversionValueUpdatable() ||
      engine::Application::Current().platform() != engine::RuntimePlatform::IPhonePlayer)
    return;
  // A kind that is neither banner nor interstitial falls through to rewarded, here and in the
  // table choice below; a new kind needs a branch in both.
  const std::string_view countKey = kind == ImpressionKind::Banner         ? ShownBannerCountKey
                                    : kind == ImpressionKind::Interstitial ? ShownInterstitialCountKey
                                                                           : ShownRewardedCountKey;
  const std::vector<float>& factors =
      kind == ImpressionKind::Banner         ? MarketingSDKRemoteConfigs::BannerConversionValueFactors
      : kind == ImpressionKind::Interstitial ? MarketingSDKRemoteConfigs::InterstitialConversionValueFactors
                                             : MarketingSDKRemoteConfigs::RewardedConversionValueFactors;
  // Stored values are input: a negative or saturated count must not index outside the table.
  const int32_t count = std::clamp(engine::PlayerPrefs::GetInt(countKey, 0), 0, INT32_MAX - 1) + 1;
  // The stored count includes this impression: 4 becomes 5, a damaged -5 becomes 1, and INT32_MAX
  // stays where it is instead of overflowing.
  engine::PlayerPrefs::SetInt(countKey, count);
  // A fetched empty table adds nothing; the count and the notice still happen.
  if (!factors.empty()) {
    // The last factor repeats once the table runs out. With three factors, count 1 takes index 0,
    // count 3 takes index 2 and count 10 also takes index 2. An empty table would wrap below zero,
    // hence the test above.
    const size_t index = std::min(static_cast<size_t>(count), factors.size()) - 1;
    // The sum is stored unrounded so that small factors add up: three impressions of 0.4 each
    // store about 0.4, 0.8 and 1.2, which are sent as 0, 1 and 1.
    engine::PlayerPrefs::SetFloat(ConversionValueKey, ConversionValue() + factors[index]);
  }
  // Raised after the stores are written, so a listener reads the new count and value, but before
  // the platform is told.
  OnConversionValueUpdated.Invoke();
  SDKLog::Info(kUpdating, kUpdatingTag);
  if (appTrackingPlatform) appTrackingPlatform->UpdateConversionValue(ConversionValueInt());
}

}  // namespace Orvane::MarketingSDK::Core::AppTracking
