/*
 * Stands between the game and a single ad platform object. Show calls go down to the platform; its
 * events come back up, are passed on to this class's listeners, and run the callback remembered
 * from the show call. The end of the platform's initialisation starts the first loads, each closed
 * interstitial or rewarded ad starts the next one, and failed loads of these two kinds are retried
 * after growing delays. A cooldown in unscaled time separates interstitials, and an earned reward
 * restarts it too.
 */
#include "marketing_sdk/core/ads/ad_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/number_text.h"
#include "engine/core/time.h"
#include "engine/routines/routine_scheduler.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::Core::Ads {
namespace {

constexpr std::string_view kConstructorTag = "AdManager";
constexpr std::string_view kCreated = "Ad Manager created.";
constexpr std::string_view kNoPlatform = "No ad platform could be created; ads are off.";
constexpr std::string_view kInitializing = "Initializing Ad Manager.";
constexpr std::string_view kInitializeTag = "Initialize";
constexpr std::string_view kLoadingBanner = "Loading banner ad.";
constexpr std::string_view kLoadingInterstitial = "Loading interstitial ad.";
constexpr std::string_view kLoadingRewarded = "Loading rewarded ad.";
constexpr std::string_view kShowingBanner = "Showing banner ad.";
constexpr std::string_view kHidingBanner = "Hiding banner ad.";
constexpr std::string_view kShowingInterstitial = "Showing interstitial ad.";
constexpr std::string_view kShowingRewarded = "Showing rewarded ad.";
// This and the other patterns are filled through fmt::runtime, so a placeholder without an
// argument compiles and throws fmt::format_error only when the line is logged.
constexpr std::string_view kCooldownNotFinished =
    "Interstitial cooldown not finished. {0} seconds remaining.";
constexpr std::string_view kCooldownNegative =
    "Interstitial cooldown tried to be set as {0} but must be >= 0.";
constexpr std::string_view kCooldownSet = "Interstitial cooldown set to {0}";
constexpr std::string_view kCooldownTag = "SetInterstitialCooldown";
constexpr std::string_view kRetryInterstitial =
    "Retrying interstitial load in {0} seconds. Retry attempt no {1}.";
constexpr std::string_view kRetryTag = "AdPlatform_OnInterstitialLoaded";

// Unscaled, so the cooldown keeps running while game time is slowed or stopped.
float UnscaledNow() { return static_cast<float>(engine::Time::UnscaledTime()); }

}  // namespace

AdManager::AdManager(MarketingSDK& monoHandler, const Core::Settings& settings)
    : ManagerBase(monoHandler, settings) {
  SetInitializeTime(ManagerInitializeTime::SDKInitialize, -1.0f);
  adPlatform = GenericUtilities::CreateInstanceFromTypeName<AdPlatformBase>(
      settings.AdPlatformTypeName, DummyPlatformTypeName, PlatformHost(monoHandler),
      PlatformSettings(settings));
  if (adPlatform) {
    // Compares the type of the created object, not the setting, so the flag is also right when the
    // dummy stands in for the configured platform.
    _isDummy = GenericUtilities::FullTypeName(*adPlatform) == DummyPlatformTypeName;
    // Must come before Initialize, or the event that starts the first loads could be missed.
    SubscribeToPlatform();
  } else {
    SDKLog::Error(kNoPlatform, kConstructorTag);
  }
  SDKLog::Info(kCreated, kConstructorTag);
}

AdManager::~AdManager() = default;

// Events that need no work here are passed straight on; those that steer loading, callbacks or the
// cooldown go through the AdPlatform_ methods. The handlers capture this, so none may run after
// the manager is gone.
void AdManager::SubscribeToPlatform() {
  AdPlatformBase& p = *adPlatform;
  p.OnInitializeFinished.Add([this] { AdPlatform_OnInitializeFinished(); });
  p.OnBannerLoadRequest.Add([this](Text u) { OnBannerLoadRequested.Invoke(Pid(), u); });
  p.OnBannerLoaded.Add([this](Text u, bool ok) { AdPlatform_OnBannerLoaded(u, ok); });
  p.OnBannerShowed.Add([this](Text u) { OnBannerShowed.Invoke(Pid(), u); });
  p.OnBannerClicked.Add([this](Text u) { OnBannerClicked.Invoke(Pid(), u); });
  p.OnBannerImpression.Add([this](Text u, const AdInfo& i) { OnBannerImpression.Invoke(Pid(), u, i); });
  p.OnInterstitialLoadRequest.Add([this](Text u) { OnInterstitialLoadRequested.Invoke(Pid(), u); });
  p.OnInterstitialLoaded.Add([this](Text u, bool ok) { AdPlatform_OnInterstitialLoaded(u, ok); });
  p.OnInterstitialMissedOpportunity.Add([this](Text u) { AdPlatform_OnInterstitialMissedOpportunity(u); });
  p.OnInterstitialShowed.Add([this](Text u) { OnInterstitialShowed.Invoke(Pid(), u); });
  p.OnInterstitialClicked.Add([this](Text u) { OnInterstitialClicked.Invoke(Pid(), u); });
  p.OnInterstitialClosed.Add([this](Text u, bool ok) { AdPlatform_OnInterstitialClosed(u, ok); });
  p.OnInterstitialImpression.Add(
      [this](Text u, const AdInfo& i) { OnInterstitialImpression.Invoke(Pid(), u, i); });
  p.OnRewardedLoadRequest.Add([this](Text u) { OnRewardedLoadRequested.Invoke(Pid(), u); });
  p.OnRewardedLoaded.Add([this](Text u, bool ok) { AdPlatform_OnRewardedLoaded(u, ok); });
  p.OnRewardedMissedOpportunity.Add([this](Text u) { AdPlatform_OnRewardedMissedOpportunity(u); });
  // The platform's events carry only the unit, so the origin comes from the latest ShowRewarded.
  p.OnRewardedShowed.Add([this](Text u) { OnRewardedShowed.Invoke(Pid(), u, _rewardedOrigin); });
  p.OnRewardedClicked.Add([this](Text u) { OnRewardedClicked.Invoke(Pid(), u, _rewardedOrigin); });
  p.OnRewardedClosed.Add(
      [this](Text u, bool ok, bool earned) { AdPlatform_OnRewardedClosed(u, ok, earned); });
  p.OnRewardedImpression.Add(
      [this](Text u, const AdInfo& i) { OnRewardedImpression.Invoke(Pid(), u, _rewardedOrigin, i); });
}

void AdManager::Initialize(bool dataSharable, bool, engine::DateTime) {
  SDKLog::Info(kInitializing, kInitializeTag);
  if (adPlatform) adPlatform->Initialize(dataSharable);
  // Puts the last show far enough back for the cooldown to be over at time 0: with 30 s it becomes
  // -31, and 30 - (0 + 31) leaves -1.
  _interstitialLastShowTime = -(_interstitialCooldown + 1.0f);
}

void AdManager::OnDataSharableChanged(bool dataSharable) {
  if (IsInitialized()) adPlatform->DataSharableChanged(dataSharable);
}

void AdManager::OnApplicationPause(bool paused) {
  if (adPlatform) adPlatform->OnApplicationPause(paused);
}

void AdManager::OnGUI() {
  if (adPlatform) adPlatform->OnGUI();
}

float AdManager::InterstitialCooldownLeft() const {
  // Positive while the cooldown runs, zero or less once it is over. If it was 0 at Initialize and
  // 60 is set at second 10, this gives 60 - (10 + 1) = 49, which the cap below turns into -1 until
  // the first restart.
  const float left = _interstitialCooldown - (UnscaledNow() - _interstitialLastShowTime);
  // Before the first restart the cooldown is over, whatever cooldown was set since.
  return _interstitialCooldownRestarted ? left : std::min(left, -1.0f);
}

void AdManager::SetInterstitialCooldown(float seconds) {
  // NaN fails every comparison, so it needs its own test; a rejected value leaves the old cooldown
  // in place.
  if (seconds < 0.0f || std::isnan(seconds)) {
    SDKLog::Error(fmt::format(fmt::runtime(kCooldownNegative), engine::ToInvariant(seconds)), kCooldownTag);
    return;
  }
  // Also changes a cooldown that is already running, since the time left is counted from the last
  // restart: 20 s into 30 s, a new value of 60 leaves 40 s.
  _interstitialCooldown = seconds;
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kCooldownSet), engine::ToInvariant(seconds)), kCooldownTag);
}

void AdManager::ResetInterstitialCooldown() { RestartInterstitialCooldown(); }

void AdManager::RestartInterstitialCooldown() {
  _interstitialLastShowTime = UnscaledNow();
  // From here on the computed time left counts, without the cap in InterstitialCooldownLeft.
  _interstitialCooldownRestarted = true;
}

bool AdManager::IsInterstitialCooldownFinished() const {
  // The setting overrides only this answer; InterstitialCooldownLeft still returns the computed
  // time.
  return InterstitialCooldownLeft() <= 0.0f || Settings().DiscardInterstitialCooldown;
}

bool AdManager::IsInterstitialAvailable() const {
  return IsInterstitialCooldownFinished() && adPlatform && adPlatform->IsInterstitialAvailable();
}

// During the cooldown the callback runs before this returns, so the caller can carry on without an
// ad. Otherwise it is kept until the platform reports the ad closed or the opportunity missed.
void AdManager::ShowInterstitial(std::function<void()> completeCallback) {
  if (IsInterstitialCooldownFinished() && adPlatform) {
    SDKLog::Info(kShowingInterstitial, "ShowInterstitial");
    // Stored before the platform is called, so it is in place even if an event is raised from
    // within that call.
    _interstitialCompleteCallback = std::move(completeCallback);
    adPlatform->ShowInterstitial();
    return;
  }
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(
        fmt::format(fmt::runtime(kCooldownNotFinished), engine::ToInvariant(InterstitialCooldownLeft())),
        "ShowInterstitial");
  // Called directly and not stored, so the callback remembered from an earlier show stays
  // untouched.
  if (completeCallback) completeCallback();
}

bool AdManager::IsRewardedAvailable() const { return adPlatform && adPlatform->IsRewardedAvailable(); }

void AdManager::ShowRewarded(std::function<void(bool)> completeCallback, std::string origin) {
  SDKLog::Info(kShowingRewarded, "ShowRewarded");
  _rewardedCompleteCallback = std::move(completeCallback);
  // Set before the show, because the rewarded events that follow report this origin.
  _rewardedOrigin = std::move(origin);
  if (adPlatform) adPlatform->ShowRewarded();
}

void AdManager::ShowBanner() {
  SDKLog::Info(kShowingBanner, "ShowBanner");
  if (adPlatform) adPlatform->ShowBanner();
}

void AdManager::HideBanner() {
  SDKLog::Info(kHidingBanner, "HideBanner");
  if (adPlatform) adPlatform->HideBanner();
}

float AdManager::GetBannerHeight() const { return adPlatform ? adPlatform->GetBannerHeight() : 0.0f; }

void AdManager::ShowDebugger() {
  if (adPlatform) adPlatform->ShowDebugger();
}

void AdManager::LoadBanner() {
  SDKLog::Info(kLoadingBanner, "LoadBanner");
  // Needs a platform, as do the two loads below; the calls in this file come from platform events
  // and the retries they start.
  adPlatform->LoadBanner();
}

void AdManager::LoadInterstitial() {
  SDKLog::Info(kLoadingInterstitial, "LoadInterstitial");
  adPlatform->LoadInterstitial();
}

void AdManager::LoadRewarded() {
  SDKLog::Info(kLoadingRewarded, "LoadRewarded");
  adPlatform->LoadRewarded();
}

// Gives 2, 4, 8, 16, 32 and 64 s for attempts 1 to 6; the capped exponent keeps later attempts at
// 64 s.
float AdManager::RetryDelay(int32_t attempt) { return std::exp2(static_cast<float>(std::min(6, attempt))); }

// The remembered callbacks stay (the next show replaces them); a copy runs, so a callback that
// starts the next show cannot destroy itself while it runs.
void AdManager::RunInterstitialCallback() {
  if (auto callback = _interstitialCompleteCallback) callback();
}

void AdManager::RunRewardedCallback(bool rewardEarned) {
  if (auto callback = _rewardedCompleteCallback) callback(rewardEarned);
}

// The parameters are taken by value because the routine goes on after the call that created it has
// returned.
engine::Routine AdManager::RetryLoad(float delay, bool interstitial) {
  co_yield engine::WaitForSeconds(delay);
  if (interstitial) {
    LoadInterstitial();
  } else {
    LoadRewarded();
  }
}

void AdManager::AdPlatform_OnInitializeFinished() {
  LoadBanner();
  LoadInterstitial();
  LoadRewarded();
}

void AdManager::AdPlatform_OnBannerLoaded(Text unit, bool success) {
  // A failed banner load is neither retried nor reported here, unlike the other two kinds.
  if (!success) return;
  OnBannerLoaded.Invoke(Pid(), unit);
  ShowBanner();
}

void AdManager::AdPlatform_OnInterstitialLoaded(Text unit, bool success) {
  if (success) {
    // The next failure after a success starts again at the shortest delay.
    _interstitialRetryAttempt = 0;
    OnInterstitialLoaded.Invoke(Pid(), unit);
    return;
  }
  // Counted before the delay is computed, so the first failure waits 2 s and not 1.
  ++_interstitialRetryAttempt;
  const float delay = RetryDelay(_interstitialRetryAttempt);
  if (SDKLog::IsEnabled(LogLevel::Warning))
    SDKLog::Warning(
        fmt::format(fmt::runtime(kRetryInterstitial), engine::ToInvariant(delay), _interstitialRetryAttempt),
        kRetryTag);
  engine::StartRoutine(&MonoHandler(), RetryLoad(delay, true));
}

void AdManager::AdPlatform_OnInterstitialMissedOpportunity(Text unit) {
  // Nothing was shown, so the cooldown is left alone, but the callback still runs to let the
  // caller continue.
  RunInterstitialCallback();
  OnInterstitialShowFailed.Invoke(Pid(), unit, AdFailReason::NotReady);
}

void AdManager::AdPlatform_OnInterstitialClosed(Text unit, bool success) {
  // Restarted before the callback, so a callback that asks for another interstitial already meets
  // the new cooldown. A failed display restarts it as well.
  RestartInterstitialCooldown();
  RunInterstitialCallback();
  if (!success) OnInterstitialShowFailed.Invoke(Pid(), unit, AdFailReason::DisplayFailed);
  LoadInterstitial();
}

void AdManager::AdPlatform_OnRewardedLoaded(Text unit, bool success) {
  if (success) {
    _rewardedRetryAttempt = 0;
    OnRewardedLoaded.Invoke(Pid(), unit);
    return;
  }
  // Rewarded ads have their own counter, so failures of one kind do not lengthen the delays of the
  // other.
  ++_rewardedRetryAttempt;
  engine::StartRoutine(&MonoHandler(), RetryLoad(RetryDelay(_rewardedRetryAttempt), false));
}

void AdManager::AdPlatform_OnRewardedMissedOpportunity(Text unit) {
  if (Settings().ShowInfoForUnavailableRewarded) ShowUserMessage(std::string(NoAdsAvailableMessage));
  // No ad was shown, so the caller is told that no reward was earned.
  RunRewardedCallback(false);
  OnRewardedShowFailed.Invoke(Pid(), unit, _rewardedOrigin, AdFailReason::NotReady);
}

void AdManager::AdPlatform_OnRewardedClosed(Text unit, bool success, bool rewardEarned) {
  // Runs whether or not the display succeeded; the caller learns only whether the reward was
  // earned.
  RunRewardedCallback(rewardEarned);
  if (success) {
    if (rewardEarned) {
      // An ad watched up to its reward also puts off the next interstitial; one closed without a
      // reward does not.
      RestartInterstitialCooldown();
      OnRewardedRewardEarned.Invoke(Pid(), unit, _rewardedOrigin);
    }
  } else {
    OnRewardedShowFailed.Invoke(Pid(), unit, _rewardedOrigin, AdFailReason::DisplayFailed);
  }
  // Requests the next ad after a failed display too, once the callback and the listeners are done.
  LoadRewarded();
}

}  // namespace Orvane::MarketingSDK::Core::Ads
