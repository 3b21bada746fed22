/*
 * Defines the interface through which AnalyticsManager drives a platform, along with the little
 * state that all platforms share: an ID, a ready flag and a ready event. The manager subscribes to
 * OnInitializeFinished, calls Initialize, and holds events back until the platform calls
 * InitializeFinished. From then on events arrive directly. The event methods are pure virtual, so
 * a concrete platform has to answer each of them, even with an empty body.
 */
#pragma once
// Contract of an analytics platform. Texts arrive as views valid for the call only: a platform
// that keeps one copies it. A platform calls InitializeFinished() once it can take calls.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "marketing_sdk/core/ads/ad_info.h"
#include "marketing_sdk/core/analytics/level_status.h"
#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core {
// A forward declaration is enough, as this header only stores and returns a reference to the
// class.
class MarketingSDK;
}

namespace Orvane::MarketingSDK::Core::Analytics {

// Owned by the manager through unique_ptr and used through this base type.
class AnalyticsPlatformBase {
 public:
  using AdInfo = Ads::AdInfo;
  using AdFailReason = Ads::AdFailReason;

  // Derived platforms inherit these names and so share one spelling. This one names the event; the
  // four after it match the arguments of LogLevelEvent.
  static constexpr std::string_view LevelEventKey = "LevelEvent";
  static constexpr std::string_view LevelProgressIndexKey = "LevelProgressIndex";
  static constexpr std::string_view LevelIDKey = "LevelID";
  static constexpr std::string_view LevelStatusKey = "LevelStatus";
  static constexpr std::string_view LevelTimeKey = "LevelTime";
  static constexpr std::string_view BannerAdLoadRequestedKey = "BannerAdLoadRequested";
  static constexpr std::string_view BannerAdLoadedKey = "BannerAdLoaded";
  static constexpr std::string_view BannerAdShownKey = "BannerAdShown";
  static constexpr std::string_view BannerAdClickedKey = "BannerAdClicked";
  static constexpr std::string_view BannerAdImpressionKey = "BannerAdImpression";
  static constexpr std::string_view InterstitialAdLoadRequestedKey = "InterstitialAdLoadRequested";
  static constexpr std::string_view InterstitialAdLoadedKey = "InterstitialAdLoaded";
  static constexpr std::string_view InterstitialAdShownKey = "InterstitialAdShown";
  static constexpr std::string_view InterstitialAdShowFailedKey = "InterstitialAdShowFailed";
  static constexpr std::string_view InterstitialAdClickedKey = "InterstitialAdClicked";
  // Differs from its neighbours: neither the constant nor its text contains Ad.
  // RewardedMissedOpportunity follows the same form.
  static constexpr std::string_view InterstitialMissedOpportunity = "InterstitialMissedOpportunity";
  static constexpr std::string_view InterstitialAdImpressionKey = "InterstitialAdImpression";
  static constexpr std::string_view RewardedAdLoadRequestedKey = "RewardedAdLoadRequested";
  static constexpr std::string_view RewardedAdLoadedKey = "RewardedAdLoaded";
  static constexpr std::string_view RewardedAdShownKey = "RewardedAdShown";
  static constexpr std::string_view RewardedAdShowFailedKey = "RewardedAdShowFailed";
  static constexpr std::string_view RewardedAdRewardEarnedKey = "RewardedAdRewardEarned";
  static constexpr std::string_view RewardedMissedOpportunity = "RewardedMissedOpportunity";
  static constexpr std::string_view RewardedAdImpressionKey = "RewardedAdImpression";
  // From here on the constants name event parameters, not events.
  static constexpr std::string_view AdFailReasonParamName = "AdFailReason";
  static constexpr std::string_view AdOriginParamName = "AdOrigin";
  static constexpr std::string_view AdNetworkParamName = "Network";
  static constexpr std::string_view AdPlacementParamName = "Placement";
  static constexpr std::string_view AdRevenueParamName = "Revenue";

  // Keeps references and copies nothing, so the SDK object and the settings must outlive the
  // platform.
  AnalyticsPlatformBase(MarketingSDK& monoHandler, const Core::Settings& settings)
      : _monoHandler(monoHandler), _settings(settings) {}
  // Virtual because platforms are destroyed through a pointer to this base.
  virtual ~AnalyticsPlatformBase() = default;
  // Deleting the copy operations also leaves the class without implicit moves, so a platform keeps
  // its address and is passed around by pointer.
  AnalyticsPlatformBase(const AnalyticsPlatformBase&) = delete;
  AnalyticsPlatformBase& operator=(const AnalyticsPlatformBase&) = delete;

  // Turns true in InitializeFinished and never goes back, as nothing else writes the private flag.
  // The manager reads it again for every event to choose between platform and cacher.
  bool IsInitialized() const { return _isInitialized; }
  // Empty until the derived class calls SetPlatformID. The reference shows later changes.
  const std::string& PlatformID() const { return _platformID; }
  // Handlers must be added before Initialize, since a platform may finish inside that call.
  engine::Event<> OnInitializeFinished;

  // May finish at once or later. Until InitializeFinished is called, the manager keeps sending
  // events to the cacher.
  virtual void Initialize(bool dataSharable) = 0;
  // The manager calls this without checking IsInitialized, so an override must cope with a
  // platform that is not ready.
  virtual void DataSharableChanged(bool dataSharable) = 0;
  // Empty by default, so only platforms that react to pausing override it. It too can arrive
  // before the platform is ready.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void SetUserProperty(std::string_view propertyName, std::string_view value) = 0;
  virtual void LogGenericEvent(std::string_view key) = 0;
  // The span is borrowed from the caller, often from an array on its stack, so parameters needed
  // later must be copied. It may be absent or empty.
  virtual void LogGenericEventWithParams(std::string_view key, EventParameters parameters) = 0;
  // Calls from the manager carry a set time, with 0 for a missing one, but the type still allows
  // an empty optional.
  virtual void LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                             std::optional<float> time, EventParameters parameters) = 0;

  // Both IDs have the same type, so swapping them compiles without complaint; the order is ad
  // platform first, then ad unit. The manager's macros call these methods by name, so a rename has
  // to be made there as well.
  virtual void LogBannerAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  virtual void LogBannerAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  virtual void LogBannerAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  virtual void LogBannerAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  // The manager passes on its caller's AdInfo by reference, so a platform that needs it later must
  // copy it.
  virtual void LogBannerAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                          const AdInfo& adInfo) = 0;

  virtual void LogInterstitialAdLoadRequestedEvent(std::string_view adPlatformID,
                                                   std::string_view adUnitID) = 0;
  virtual void LogInterstitialAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  virtual void LogInterstitialAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  virtual void LogInterstitialAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                                AdFailReason adFailReason) = 0;
  virtual void LogInterstitialAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  virtual void LogInterstitialMissedOpportunityEvent(std::string_view adPlatformID,
                                                     std::string_view adUnitID) = 0;
  virtual void LogInterstitialAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                                const AdInfo& adInfo) = 0;

  virtual void LogRewardedAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  virtual void LogRewardedAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) = 0;
  // Rewarded events carry an origin, except the load requested and loaded events above.
  virtual void LogRewardedAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                       std::string_view origin) = 0;
  // The origin comes before the fail reason, which keeps the first three arguments the same as in
  // the other rewarded events.
  virtual void LogRewardedAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                            std::string_view origin, AdFailReason adFailReason) = 0;
  virtual void LogRewardedAdRewardEarnedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                              std::string_view origin) = 0;
  virtual void LogRewardedMissedOpportunityEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                                 std::string_view origin) = 0;
  virtual void LogRewardedAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                            std::string_view origin, const AdInfo& adInfo) = 0;

 protected:
  MarketingSDK& MonoHandler() const { return _monoHandler; }
  const Core::Settings& Settings() const { return _settings; }
  // Takes the text by value and moves it in, so a temporary is not copied.
  void SetPlatformID(std::string id) { _platformID = std::move(id); }
  // Marks the platform ready, then raises OnInitializeFinished.
  void InitializeFinished() {
    // The flag must be set before the event is raised. The manager's handler empties the cacher
    // slot, so an event logged during the replay would otherwise find neither a ready platform nor
    // a cacher and be dropped.
    _isInitialized = true;
    // A second call raises the event again; the manager copes through its emptied cacher slot and
    // its first-session flags.
    OnInitializeFinished.Invoke();
  }

 private:
  // Neither this reference nor the next one owns its object.
  MarketingSDK& _monoHandler;
  const Core::Settings& _settings;
  std::string _platformID;
  bool _isInitialized = false;
};

}  // namespace Orvane::MarketingSDK::Core::Analytics
