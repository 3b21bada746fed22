#pragma once
// Fans every analytics call out to the platforms of the settings, in their order. A call for a
// platform that is not initialized yet goes to that platform's cacher and is replayed when the
// platform reports it is initialized (user properties are not cached: they are dropped).
// Dispatch copies nothing: texts travel as views.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "marketing_sdk/core/analytics/analytics_cacher.h"
#include "marketing_sdk/core/manager_base.h"

namespace Orvane::MarketingSDK::Core::Analytics {

class AnalyticsManager : public ManagerBase {
 public:
  static constexpr std::string_view DummyPlatformTypeName =
      "Orvane.MarketingSDK.Dummy.Analytics.DummyAnalyticsPlatform";
  static constexpr std::string_view FirstSessionEventName = "FirstSession";
  static constexpr std::string_view FirstSessionStartTimeUserPropertyKey = "FirstSessionStartTime";

  AnalyticsManager(MarketingSDK& monoHandler, const Core::Settings& settings);
  ~AnalyticsManager() override;

  void Initialize(bool dataSharable, bool isFirstSession, engine::DateTime firstSessionTime) override;
  void OnApplicationPause(bool paused) override;

  int32_t PlatformCount() const { return static_cast<int32_t>(analyticsPlatforms.size()); }
  // Null for an index out of range.
  const std::string* GetPlatformID(int32_t platformIndex) const;
  bool GetPlatformInitializeStatus(int32_t platformIndex) const;
  // The cacher of a platform; null once its records were replayed (or out of range).
  const AnalyticsCacher* GetCacher(int32_t platformIndex) const;

  void SetUserProperty(std::string_view propertyName, std::string_view value);
  void LogGenericEvent(std::string_view key);
  void LogGenericEventWithParams(std::string_view key, EventParameters parameters);
  void LogGenericEventWithParams(std::string_view key, std::string name1, engine::Value value1);
  void LogGenericEventWithParams(std::string_view key, std::string name1, engine::Value value1,
                                 std::string name2, engine::Value value2);
  void LogGenericEventWithParams(std::string_view key, std::string name1, engine::Value value1,
                                 std::string name2, engine::Value value2, std::string name3,
                                 engine::Value value3);
  void LogGenericEventWithParams(std::string_view key, std::string name1, engine::Value value1,
                                 std::string name2, engine::Value value2, std::string name3,
                                 engine::Value value3, std::string name4, engine::Value value4);
  // A level event; an absent time is sent as 0.
  void LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                     std::optional<float> time, EventParameters parameters = {});
  void LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                     std::optional<float> time, std::string name1, engine::Value value1);
  void LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                     std::optional<float> time, std::string name1, engine::Value value1, std::string name2,
                     engine::Value value2);

  void LogBannerAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogBannerAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogBannerAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogBannerAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogBannerAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                  const Ads::AdInfo& adInfo);
  void LogInterstitialAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogInterstitialAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogInterstitialAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogInterstitialAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                        Ads::AdFailReason adFailReason);
  void LogInterstitialAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogInterstitialMissedOpportunityEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogInterstitialAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                        const Ads::AdInfo& adInfo);
  void LogRewardedAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogRewardedAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID);
  void LogRewardedAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID,
                               std::string_view origin);
  void LogRewardedAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                    std::string_view origin, Ads::AdFailReason adFailReason);
  void LogRewardedAdRewardEarnedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                      std::string_view origin);
  void LogRewardedMissedOpportunityEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                         std::string_view origin);
  void LogRewardedAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                    std::string_view origin, const Ads::AdInfo& adInfo);

  // One per entry of the settings' analytics type names (the dummy where a name is unknown).
  std::vector<std::unique_ptr<AnalyticsPlatformBase>> analyticsPlatforms;

 protected:
  void OnDataSharableChanged(bool dataSharable) override;

 private:
  // Runs call on every platform in order: the platform itself when initialized, else its cacher.
  template <class F>
  void Dispatch(F&& call) {
    for (size_t i = 0; i < analyticsPlatforms.size(); ++i) {
      AnalyticsPlatformBase* platform = analyticsPlatforms[i].get();
      if (!platform) continue;
      if (platform->IsInitialized()) {
        call(*platform);
      } else if (_analyticsCacherTable[i]) {
        call(*_analyticsCacherTable[i]);
      }
    }
  }
  void OnPlatformInitializeFinished(size_t index);
  void LogSending(std::string_view text, std::string_view tag) const;
  void LogImpression(std::string_view format, std::string_view adUnitID, const Ads::AdInfo& info,
                     std::string_view tag) const;

  // Parallel to analyticsPlatforms; an entry is emptied once its records were replayed.
  std::vector<std::unique_ptr<AnalyticsCacher>> _analyticsCacherTable;
  std::vector<bool> _firstSessionSent;
  bool _isFirstSession = false;
};

}  // namespace Orvane::MarketingSDK::Core::Analytics
