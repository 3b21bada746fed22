#pragma once
// Drives one ad platform: loads every kind once the platform is ready, shows the banner on its
// first load, shows interstitials under a cooldown (a run starts with the cooldown over), retries
// failed interstitial and rewarded loads with an exponential back-off (2, 4, ... 64 s of game
// time), and re-raises the platform's notifications with the platform id.
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/routine.h"
#include "marketing_sdk/core/ads/ad_platform_base.h"
#include "marketing_sdk/core/manager_base.h"

namespace Orvane::MarketingSDK::Core::Ads {

class AdManager : public ManagerBase {
 public:
  using Text = const std::string&;
  static constexpr std::string_view DummyPlatformTypeName = "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform";
  static constexpr std::string_view NoAdsAvailableMessage = "No ads available yet";
  static constexpr float DefaultInterstitialCooldown = 30.0f;

  AdManager(MarketingSDK& monoHandler, const Core::Settings& settings);
  ~AdManager() override;

  void Initialize(bool dataSharable, bool isFirstSession, engine::DateTime firstSessionTime) override;
  void OnApplicationPause(bool paused) override;
  void OnGUI() override;

  bool IsInitialized() const { return adPlatform && adPlatform->IsInitialized(); }
  // The platform is the dummy one (so the facade relays none of its events).
  bool IsDummy() const { return _isDummy; }
  float InterstitialCooldown() const { return _interstitialCooldown; }
  // Seconds left of the cooldown; negative once it is over.
  float InterstitialCooldownLeft() const;
  void SetInterstitialCooldown(float seconds);
  void ResetInterstitialCooldown();
  bool IsInterstitialAvailable() const;
  // Shows an interstitial when the cooldown allows; completeCallback runs when the attempt ends
  // (at once when the cooldown blocks it).
  void ShowInterstitial(std::function<void()> completeCallback = {});
  bool IsRewardedAvailable() const;
  // completeCallback gets true when the reward was earned.
  void ShowRewarded(std::function<void(bool)> completeCallback = {}, std::string origin = {});
  void ShowBanner();
  void HideBanner();
  float GetBannerHeight() const;
  void ShowDebugger();

  std::unique_ptr<AdPlatformBase> adPlatform;

  engine::Event<Text, Text> OnBannerLoadRequested;
  engine::Event<Text, Text> OnBannerLoaded;
  engine::Event<Text, Text> OnBannerShowed;
  engine::Event<Text, Text> OnBannerClicked;
  engine::Event<Text, Text, const AdInfo&> OnBannerImpression;
  engine::Event<Text, Text> OnInterstitialLoadRequested;
  engine::Event<Text, Text> OnInterstitialLoaded;
  engine::Event<Text, Text> OnInterstitialShowed;
  engine::Event<Text, Text, AdFailReason> OnInterstitialShowFailed;
  engine::Event<Text, Text> OnInterstitialClicked;
  engine::Event<Text, Text, const AdInfo&> OnInterstitialImpression;
  engine::Event<Text, Text> OnRewardedLoadRequested;
  engine::Event<Text, Text> OnRewardedLoaded;
  engine::Event<Text, Text, Text> OnRewardedShowed;
  engine::Event<Text, Text, Text, AdFailReason> OnRewardedShowFailed;
  engine::Event<Text, Text, Text> OnRewardedClicked;
  engine::Event<Text, Text, Text> OnRewardedRewardEarned;
  engine::Event<Text, Text, Text, const AdInfo&> OnRewardedImpression;

 protected:
  void OnDataSharableChanged(bool dataSharable) override;

 private:
  void SubscribeToPlatform();
  void LoadBanner();
  void LoadInterstitial();
  void LoadRewarded();
  // Waits delay seconds of game time, then loads the kind again.
  engine::Routine RetryLoad(float delay, bool interstitial);
  bool IsInterstitialCooldownFinished() const;
  void RestartInterstitialCooldown();
  // Next delay of a failed load: 2 to the power min(6, attempt) seconds.
  static float RetryDelay(int32_t attempt);
  void RunInterstitialCallback();
  void RunRewardedCallback(bool rewardEarned);
  const std::string& Pid() const { return adPlatform->PlatformID(); }

  void AdPlatform_OnInitializeFinished();
  void AdPlatform_OnBannerLoaded(Text unit, bool success);
  void AdPlatform_OnInterstitialLoaded(Text unit, bool success);
  void AdPlatform_OnInterstitialMissedOpportunity(Text unit);
  void AdPlatform_OnInterstitialClosed(Text unit, bool success);
  void AdPlatform_OnRewardedLoaded(Text unit, bool success);
  void AdPlatform_OnRewardedMissedOpportunity(Text unit);
  void AdPlatform_OnRewardedClosed(Text unit, bool success, bool rewardEarned);

  bool _isDummy = false;
  float _interstitialCooldown = DefaultInterstitialCooldown;
  float _interstitialLastShowTime = 0.0f;
  bool _interstitialCooldownRestarted = false;  // "never shown" counts as over
  int32_t _interstitialRetryAttempt = 0;
  int32_t _rewardedRetryAttempt = 0;
  std::function<void()> _interstitialCompleteCallback;
  std::function<void(bool)> _rewardedCompleteCallback;
  std::string _rewardedOrigin;
};

}  // namespace Orvane::MarketingSDK::Core::Ads
