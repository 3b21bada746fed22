#pragma once
// Records the analytics calls made while a platform is not initialized, up to MaxRecordCount,
// and replays them to the platform in the same order once it is. Arguments are copied at record
// time. A record keeps the operation and its arguments; its name is the operation's name.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "marketing_sdk/core/analytics/analytics_platform_base.h"

namespace Orvane::MarketingSDK::Core::Analytics {

enum class AnalyticsOperation : uint8_t {
  SetUserProperty,
  LogGenericEvent,
  LogGenericEventWithParams,
  LogLevelEvent,
  LogBannerAdLoadRequestedEvent,
  LogBannerAdLoadedEvent,
  LogBannerAdShownEvent,
  LogBannerAdClickedEvent,
  LogBannerAdImpressionEvent,
  LogInterstitialAdLoadRequestedEvent,
  LogInterstitialAdLoadedEvent,
  LogInterstitialAdShownEvent,
  LogInterstitialAdShowFailedEvent,
  LogInterstitialAdClickedEvent,
  LogInterstitialMissedOpportunityEvent,
  LogInterstitialAdImpressionEvent,
  LogRewardedAdLoadRequestedEvent,
  LogRewardedAdLoadedEvent,
  LogRewardedAdShownEvent,
  LogRewardedAdShowFailedEvent,
  LogRewardedAdRewardEarnedEvent,
  LogRewardedMissedOpportunityEvent,
  LogRewardedAdImpressionEvent,
};

// The operation's name, as the platform contract spells it ("LogGenericEvent").
const char* ToString(AnalyticsOperation operation);

// One recorded call: the operation and its arguments in declaration order. Texts (key or
// property name and value, or ad platform id, ad unit id and origin) are copied into the
// cacher's text store; an ad info or a parameter list into its side lists.
struct CacheData {
  struct TextRef {
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  static constexpr int32_t kNone = -1;

  AnalyticsOperation operation;
  std::array<TextRef, 3> texts{};
  int32_t number = 0;  // level progress index, or the AdFailReason
  int32_t status = 0;  // LevelStatus of a level event
  std::optional<float> time;
  int32_t adInfo = kNone;      // index into the ad infos
  int32_t parameters = kNone;  // index into the parameter lists

  const char* methodName() const { return ToString(operation); }
};

class AnalyticsCacher : public AnalyticsPlatformBase {
 public:
  static constexpr int32_t MaxRecordCount = 8192;
  static constexpr std::string_view CacherPlatformID = "AnalyticsCacher";

  AnalyticsCacher(MarketingSDK& monoHandler, const Core::Settings& settings);

  // Replays every record, oldest first, to the platform's operation of the same name.
  void ApplyCachedDataToPlatform(AnalyticsPlatformBase& platformInstance) const;
  const std::vector<CacheData>& Records() const { return _cacheDataList; }
  // Forgets every record (keeping the storage).
  void Clear();

  void Initialize(bool) override {}
  void DataSharableChanged(bool) override {}
  void SetUserProperty(std::string_view propertyName, std::string_view value) override;
  void LogGenericEvent(std::string_view key) override;
  void LogGenericEventWithParams(std::string_view key, EventParameters parameters) override;
  void LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                     std::optional<float> time, EventParameters parameters) override;
  void LogBannerAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                  const AdInfo& adInfo) override;
  void LogInterstitialAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                        AdFailReason adFailReason) override;
  void LogInterstitialAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialMissedOpportunityEvent(std::string_view adPlatformID,
                                             std::string_view adUnitID) override;
  void LogInterstitialAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                        const AdInfo& adInfo) override;
  void LogRewardedAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogRewardedAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogRewardedAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID,
                               std::string_view origin) override;
  void LogRewardedAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                    std::string_view origin, AdFailReason adFailReason) override;
  void LogRewardedAdRewardEarnedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                      std::string_view origin) override;
  void LogRewardedMissedOpportunityEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                         std::string_view origin) override;
  void LogRewardedAdImpressionEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                    std::string_view origin, const AdInfo& adInfo) override;

 private:
  // A new record for the operation, or null (logged) when the list is full.
  CacheData* AddMethodToCache(AnalyticsOperation operation);
  CacheData* AddTexts(AnalyticsOperation operation, std::string_view a, std::string_view b = {},
                      std::string_view c = {});
  // Copies a present list (an absent one leaves the record without parameters).
  void RecordParameters(CacheData& record, EventParameters parameters);
  std::string_view Text(CacheData::TextRef ref) const { return {_texts.get() + ref.offset, ref.length}; }
  [[gnu::cold, gnu::noinline]] void GrowText(size_t more);
  [[gnu::cold, gnu::noinline]] void ReportFull(AnalyticsOperation operation) const;
  void Replay(const CacheData& record, AnalyticsPlatformBase& platform) const;

  std::vector<CacheData> _cacheDataList;
  // One store for every recorded text, grown by doubling: no allocation per record.
  std::unique_ptr<char[]> _texts;
  size_t _textSize = 0;
  size_t _textCapacity = 0;
  std::vector<Ads::AdInfo> _adInfos;
  std::vector<std::vector<EventParameter>> _parameterLists;
};

}  // namespace Orvane::MarketingSDK::Core::Analytics
