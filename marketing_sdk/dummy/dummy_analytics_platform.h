/*
 * Gives the SDK a full set of analytics calls with no service behind them. Initialize is the one
 * override with an effect: it calls InitializeFinished straight away. The other overrides have
 * empty bodies, so user properties, events and ad reports end here, and the class adds no state of
 * its own.
 */
#pragma once
// An analytics platform that is ready at once and sends nothing.
#include "marketing_sdk/core/analytics/analytics_platform_base.h"

namespace Orvane::MarketingSDK::Dummy::Analytics {

using namespace Core::Analytics;

class DummyAnalyticsPlatform : public AnalyticsPlatformBase {
 public:
  // RegisterDummyPlatforms registers the class under this text and DummySDKPlatformSet returns the
  // same constant, so the two cannot drift apart.
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Dummy.Analytics.DummyAnalyticsPlatform";
  static constexpr std::string_view DummyPlatformID = "Dummy";

  DummyAnalyticsPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings);

  // InitializeFinished is called inside this call, with no callback or frame to wait for. The
  // consent flag is ignored, as there is no sending to switch on or off.
  void Initialize(bool) override { InitializeFinished(); }
  void DataSharableChanged(bool) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void LogGenericEvent(std::string_view) override {}
  // An empty list passes silently here, while the Facebook, Firebase and GameAnalytics platforms
  // log an error for it.
  void LogGenericEventWithParams(std::string_view, EventParameters) override {}
  void LogLevelEvent(int32_t, std::string_view, LevelStatus, std::optional<float>, EventParameters) override {
  }
  void LogBannerAdLoadRequestedEvent(std::string_view, std::string_view) override {}
  void LogBannerAdLoadedEvent(std::string_view, std::string_view) override {}
  void LogBannerAdShownEvent(std::string_view, std::string_view) override {}
  void LogBannerAdClickedEvent(std::string_view, std::string_view) override {}
  void LogBannerAdImpressionEvent(std::string_view, std::string_view, const AdInfo&) override {}
  void LogInterstitialAdLoadRequestedEvent(std::string_view, std::string_view) override {}
  void LogInterstitialAdLoadedEvent(std::string_view, std::string_view) override {}
  void LogInterstitialAdShownEvent(std::string_view, std::string_view) override {}
  // The fail reason is dropped too, so nothing here tells one failure from another.
  void LogInterstitialAdShowFailedEvent(std::string_view, std::string_view, AdFailReason) override {}
  void LogInterstitialAdClickedEvent(std::string_view, std::string_view) override {}
  void LogInterstitialMissedOpportunityEvent(std::string_view, std::string_view) override {}
  void LogInterstitialAdImpressionEvent(std::string_view, std::string_view, const AdInfo&) override {}
  void LogRewardedAdLoadRequestedEvent(std::string_view, std::string_view) override {}
  void LogRewardedAdLoadedEvent(std::string_view, std::string_view) override {}
  void LogRewardedAdShownEvent(std::string_view, std::string_view, std::string_view) override {}
  void LogRewardedAdShowFailedEvent(std::string_view, std::string_view, std::string_view,
                                    AdFailReason) override {}
  void LogRewardedAdRewardEarnedEvent(std::string_view, std::string_view, std::string_view) override {}
  void LogRewardedMissedOpportunityEvent(std::string_view, std::string_view, std::string_view) override {}
  void LogRewardedAdImpressionEvent(std::string_view, std::string_view, std::string_view,
                                    const AdInfo&) override {}
};

}  // namespace Orvane::MarketingSDK::Dummy::Analytics
