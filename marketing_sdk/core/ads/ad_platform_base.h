/*
 * Declares the load and show interface that a concrete ad platform implements, and keeps the state
 * common to them: the platform id, the initialized flag and two flags for a running rewarded ad.
 * Requests come in through the virtual methods, while results go out later through protected
 * helpers that the derived class calls. Events carry the ad unit but not the platform id, which a
 * listener reads from PlatformID. A rewarded show runs through RewardedShowStarted, RewardEarned
 * if the reward was won, then RewardedShowFinished.
 */
#pragma once
// Contract of an ad platform. The platform reports through the protected notifications, each of
// which raises the event of the same meaning; the ad manager subscribes to all of them.
#include <string>

#include "engine/core/event.h"
#include "marketing_sdk/core/ads/ad_info.h"
#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core {
// A forward declaration is enough because only a reference is stored here.
class MarketingSDK;
}

namespace Orvane::MarketingSDK::Core::Ads {

class AdPlatformBase {
 public:
  using Unit = const std::string&;

  // Both arguments are kept as references, so they must outlive the platform. The platform id
  // stays empty until the derived class calls SetPlatformID.
  AdPlatformBase(MarketingSDK& monoHandler, const Core::Settings& settings)
      : _monoHandler(monoHandler), _settings(settings) {}
  // Virtual because the ad manager owns the platform through a pointer to this base.
  virtual ~AdPlatformBase() = default;
  AdPlatformBase(const AdPlatformBase&) = delete;
  AdPlatformBase& operator=(const AdPlatformBase&) = delete;

  bool IsInitialized() const { return _isInitialized; }
  bool IsRewardedActive() const { return _isRewardedActive; }
  const std::string& PlatformID() const { return _platformID; }

  virtual void Initialize(bool dataSharable) = 0;
  virtual void DataSharableChanged(bool dataSharable) = 0;
  // These three hooks default to doing nothing, so a platform overrides only those it needs; the
  // pure virtual ones are mandatory.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnGUI() {}
  virtual void ShowDebugger() {}
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Screen pixels.
  virtual float GetBannerHeight() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedAvailable() = 0;
  virtual void ShowRewarded() = 0;

  // Unit ids and ad infos reach handlers by reference, so a handler that needs one after it
  // returns must copy it.
  engine::Event<> OnInitializeFinished;
  engine::Event<Unit> OnBannerLoadRequest;
  engine::Event<Unit, bool> OnBannerLoaded;
  engine::Event<Unit> OnBannerShowed;
  engine::Event<Unit> OnBannerClicked;
  engine::Event<Unit, const AdInfo&> OnBannerImpression;
  engine::Event<Unit> OnInterstitialLoadRequest;
  engine::Event<Unit, bool> OnInterstitialLoaded;
  engine::Event<Unit> OnInterstitialMissedOpportunity;
  engine::Event<Unit> OnInterstitialShowed;
  engine::Event<Unit> OnInterstitialClicked;
  engine::Event<Unit, bool> OnInterstitialClosed;
  engine::Event<Unit, const AdInfo&> OnInterstitialImpression;
  engine::Event<Unit> OnRewardedLoadRequest;
  engine::Event<Unit, bool> OnRewardedLoaded;
  engine::Event<Unit> OnRewardedMissedOpportunity;
  engine::Event<Unit> OnRewardedShowed;
  engine::Event<Unit> OnRewardedClicked;
  engine::Event<Unit, bool, bool> OnRewardedClosed;  // success, rewardEarned
  engine::Event<Unit, const AdInfo&> OnRewardedImpression;

 protected:
  MarketingSDK& MonoHandler() const { return _monoHandler; }
  const Core::Settings& Settings() const { return _settings; }
  void SetPlatformID(std::string id) { _platformID = std::move(id); }
  bool IsRewardEarned() const { return _isRewardEarned; }
  void SetIsRewardEarned(bool earned) { _isRewardEarned = earned; }
  // The longer side is at least 800 px, the platform a phone OS, the diagonal at least 6.5 in.
  // An unknown DPI (0 or less) is not a tablet.
  bool IsTablet() const;

  // The flag is set before the event is raised, so a handler that checks IsInitialized or starts
  // loading already sees true.
  void InitializeFinished() {
    _isInitialized = true;
    OnInitializeFinished.Invoke();
  }
  void BannerLoadRequested(Unit unit) { OnBannerLoadRequest.Invoke(unit); }
  // A failed load uses the same event as a successful one, so handlers must look at success before
  // treating the ad as loaded.
  void BannerLoadFinished(Unit unit, bool success) { OnBannerLoaded.Invoke(unit, success); }
  void BannerShowed(Unit unit) { OnBannerShowed.Invoke(unit); }
  void BannerClicked(Unit unit) { OnBannerClicked.Invoke(unit); }
  void BannerImpression(Unit unit, const AdInfo& info) { OnBannerImpression.Invoke(unit, info); }
  void InterstitialLoadRequested(Unit unit) { OnInterstitialLoadRequest.Invoke(unit); }
  void InterstitialLoadFinished(Unit unit, bool success) { OnInterstitialLoaded.Invoke(unit, success); }
  void InterstitialMissedOpportunity(Unit unit) { OnInterstitialMissedOpportunity.Invoke(unit); }
  void InterstitialShowed(Unit unit) { OnInterstitialShowed.Invoke(unit); }
  void InterstitialClicked(Unit unit) { OnInterstitialClicked.Invoke(unit); }
  void InterstitialShowFinished(Unit unit, bool success) { OnInterstitialClosed.Invoke(unit, success); }
  void InterstitialImpression(Unit unit, const AdInfo& info) { OnInterstitialImpression.Invoke(unit, info); }
  void RewardedLoadRequested(Unit unit) { OnRewardedLoadRequest.Invoke(unit); }
  void RewardedLoadFinished(Unit unit, bool success) { OnRewardedLoaded.Invoke(unit, success); }
  void RewardedMissedOpportunity(Unit unit) { OnRewardedMissedOpportunity.Invoke(unit); }
  void RewardedShowed(Unit unit) { OnRewardedShowed.Invoke(unit); }
  void RewardedClicked(Unit unit) { OnRewardedClicked.Invoke(unit); }
  void RewardedImpression(Unit unit, const AdInfo& info) { OnRewardedImpression.Invoke(unit, info); }
  // Clears the earned flag as well, so that a reward from an earlier show cannot count for this
  // one.
  void RewardedShowStarted() {
    _isRewardedActive = true;
    _isRewardEarned = false;
  }
  // Only sets the flag and raises nothing; listeners learn of the reward from the last argument of
  // OnRewardedClosed.
  void RewardEarned() { _isRewardEarned = true; }
  // The flags are reset before the event, so a handler may start the next rewarded show without
  // having its state wiped afterwards. The reward arrives by value, so passing IsRewardEarned() as
  // the argument still delivers true although the flag is already false when handlers run.
  void RewardedShowFinished(Unit unit, bool success, bool rewardEarned) {
    _isRewardedActive = false;
    _isRewardEarned = false;
    OnRewardedClosed.Invoke(unit, success, rewardEarned);
  }

 private:
  MarketingSDK& _monoHandler;
  const Core::Settings& _settings;
  std::string _platformID;
  bool _isInitialized = false;
  bool _isRewardedActive = false;
  bool _isRewardEarned = false;
};

// Base reserved for editor-side ad platform tooling; nothing derives from it.
class AdPlatformEditorBase {
 protected:
  AdPlatformEditorBase() = default;
};

}  // namespace Orvane::MarketingSDK::Core::Ads
