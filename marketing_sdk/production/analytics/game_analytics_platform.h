#pragma once
// The GameAnalytics analytics platform: design events (a parametered event becomes one id of the
// key and up to four values joined by ':'), progression events for levels, and ad events. It
// starts its service only when the configuration holds a game key and a secret key (neither is
// handed over nor logged) and reports itself initialized one frame after the start.
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "marketing_sdk/core/analytics/analytics_platform_base.h"
#include "marketing_sdk/production/services/game_analytics_service.h"

namespace Orvane::MarketingSDK::Production::Analytics {

using Core::Analytics::AnalyticsPlatformBase;
using Core::Analytics::EventParameters;
using Core::Analytics::LevelStatus;

class GameAnalyticsPlatform : public AnalyticsPlatformBase {
 public:
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Production.Analytics.GameAnalyticsPlatform";
  static constexpr std::string_view GameAnalyticsPlatformID = "GameAnalytics";
  static constexpr size_t MaxDesignParameters = 4;

  GameAnalyticsPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings);

  void Initialize(bool dataSharable) override;
  void DataSharableChanged(bool dataSharable) override;
  void SetUserProperty(std::string_view, std::string_view) override {}
  void LogGenericEvent(std::string_view key) override;
  void LogGenericEventWithParams(std::string_view key, EventParameters parameters) override;
  void LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                     std::optional<float> time, EventParameters parameters) override;

  void LogBannerAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogBannerAdImpressionEvent(std::string_view, std::string_view, const AdInfo&) override {}
  void LogInterstitialAdLoadRequestedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialAdLoadedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialAdShownEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialAdShowFailedEvent(std::string_view adPlatformID, std::string_view adUnitID,
                                        AdFailReason adFailReason) override;
  void LogInterstitialAdClickedEvent(std::string_view adPlatformID, std::string_view adUnitID) override;
  void LogInterstitialMissedOpportunityEvent(std::string_view adPlatformID,
                                             std::string_view adUnitID) override;
  void LogInterstitialAdImpressionEvent(std::string_view, std::string_view, const AdInfo&) override {}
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
  void LogRewardedAdImpressionEvent(std::string_view, std::string_view, std::string_view,
                                    const AdInfo&) override {}

  // The service's no-ad reason for a failed show.
  static Services::GameAnalyticsService::NoAdReason NoAdReasonOf(AdFailReason reason);
  // The service's progression status for a level status.
  static Services::GameAnalyticsService::ProgressionStatus ProgressionStatusOf(LevelStatus status);

 private:
  engine::Routine InitializeWaitDelay();

  std::string _designId;                                          // reused id text
  std::vector<Core::Analytics::EventParameter> _levelParameters;  // reused level-event list
};

}  // namespace Orvane::MarketingSDK::Production::Analytics
