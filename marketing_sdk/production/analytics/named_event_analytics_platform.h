#pragma once
// Base of the analytics platforms whose service takes named events with parameters (Firebase,
// Facebook): the level event and the ad events become such events, through LogGenericEvent when
// they carry no parameter and LogGenericEventWithParams otherwise. The ad platform id and the ad
// unit id are not sent.
#include <vector>

#include "marketing_sdk/core/analytics/analytics_platform_base.h"

namespace Orvane::MarketingSDK::Production::Analytics {

using Core::Analytics::AnalyticsPlatformBase;
using Core::Analytics::EventParameter;
using Core::Analytics::EventParameters;
using Core::Analytics::LevelStatus;

class NamedEventAnalyticsPlatform : public AnalyticsPlatformBase {
 public:
  using AnalyticsPlatformBase::AnalyticsPlatformBase;

  // "LevelEvent" with the index, the level id, the status's name and the time (0 when none),
  // then the caller's parameters.
  void LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                     std::optional<float> time, EventParameters parameters) override;

  void LogBannerAdLoadRequestedEvent(std::string_view, std::string_view) override;
  void LogBannerAdLoadedEvent(std::string_view, std::string_view) override;
  void LogBannerAdShownEvent(std::string_view, std::string_view) override;
  void LogBannerAdClickedEvent(std::string_view, std::string_view) override;
  void LogBannerAdImpressionEvent(std::string_view, std::string_view, const AdInfo& adInfo) override;
  void LogInterstitialAdLoadRequestedEvent(std::string_view, std::string_view) override;
  void LogInterstitialAdLoadedEvent(std::string_view, std::string_view) override;
  void LogInterstitialAdShownEvent(std::string_view, std::string_view) override;
  void LogInterstitialAdShowFailedEvent(std::string_view, std::string_view,
                                        AdFailReason adFailReason) override;
  void LogInterstitialAdClickedEvent(std::string_view, std::string_view) override;
  void LogInterstitialMissedOpportunityEvent(std::string_view, std::string_view) override;
  void LogInterstitialAdImpressionEvent(std::string_view, std::string_view, const AdInfo& adInfo) override;
  void LogRewardedAdLoadRequestedEvent(std::string_view, std::string_view) override;
  void LogRewardedAdLoadedEvent(std::string_view, std::string_view) override;
  void LogRewardedAdShownEvent(std::string_view, std::string_view, std::string_view origin) override;
  void LogRewardedAdShowFailedEvent(std::string_view, std::string_view, std::string_view origin,
                                    AdFailReason adFailReason) override;
  void LogRewardedAdRewardEarnedEvent(std::string_view, std::string_view, std::string_view origin) override;
  void LogRewardedMissedOpportunityEvent(std::string_view, std::string_view,
                                         std::string_view origin) override;
  void LogRewardedAdImpressionEvent(std::string_view, std::string_view, std::string_view origin,
                                    const AdInfo& adInfo) override;

 private:
  // Starts the reused list of an event, then appends to it.
  NamedEventAnalyticsPlatform& Begin();
  NamedEventAnalyticsPlatform& Add(std::string_view name, engine::Value value);
  NamedEventAnalyticsPlatform& AddImpression(const AdInfo& adInfo);
  void Send(std::string_view key);

  std::vector<EventParameter> _parameters;
  size_t _count = 0;
};

}  // namespace Orvane::MarketingSDK::Production::Analytics
