#pragma once
// Feeds the attribution platform: one configured token per tracked ad moment, interstitial ad
// revenue, and, within 24 hours of the first session on an iPhone, per-kind impression counts
// and a conversion value kept in stored preferences.
#include <functional>
#include <memory>
#include <string>

#include "marketing_sdk/core/app_tracking/app_tracking_platform_base.h"
#include "marketing_sdk/core/manager_base.h"

namespace Orvane::MarketingSDK::Core::AppTracking {

class AppTrackingManager : public ManagerBase {
 public:
  static constexpr std::string_view DummyPlatformTypeName =
      "Orvane.MarketingSDK.Dummy.AppTracking.DummyAppTrackingPlatform";
  static constexpr int32_t ConversionValueUpdatableHourDuration = 24;
  static constexpr std::string_view ConversionValueKey = "MarketingSDK_ConversionValue";
  static constexpr std::string_view ShownBannerCountKey = "MarketingSDK_ShownBannerCount";
  static constexpr std::string_view ShownInterstitialCountKey = "MarketingSDK_ShownInterstitialCount";
  static constexpr std::string_view ShownRewardedCountKey = "MarketingSDK_ShownRewardedCount";

  AppTrackingManager(MarketingSDK& monoHandler, const Core::Settings& settings);
  ~AppTrackingManager() override;

  void Initialize(bool dataSharable, bool isFirstSession, engine::DateTime firstSessionTime) override;

  void TrackInterstitialClickEvent();
  void TrackInterstitialImpressionEvent();
  void TrackInterstitialMissedOpportunityEvent();
  void TrackRewardedImpressionEvent();
  void TrackRewardedMissedOpportunityEvent();
  void TrackBannerImpressionEvent();
  // The platform's refusal is logged as an error and returned.
  TrackResult TrackRevenueEvent(std::string_view platformID, double revenue, std::string_view networkName,
                                std::string_view adUnitId, std::string_view placement);
  void ShowATTDialogOrGetStatus(std::function<void(ATTStatus)> callback);
  ATTStatus GetATTStatus();

  float ConversionValue() const;
  // The stored value rounded half to even, within 0 to 63.
  int32_t ConversionValueInt() const;
  int32_t ShownBannerCount() const;
  int32_t ShownInterstitialCount() const;
  int32_t ShownRewardedCount() const;
  // Less than a whole day has passed since the first session.
  bool IsConversionValueUpdatable() const;

  std::unique_ptr<AppTrackingPlatformBase> appTrackingPlatform;
  std::string InterstitialClickEventToken;
  std::string InterstitialImpressionEventToken;
  std::string InterstitialMissedOpportunityEventToken;
  std::string RewardedImpressionEventToken;
  std::string RewardedMissedOpportunityEventToken;
  std::string BannerImpressionEventToken;
  engine::Event<> OnConversionValueUpdated;

 protected:
  void OnDataSharableChanged(bool dataSharable) override;

 private:
  enum class ImpressionKind { Banner, Interstitial, Rewarded };
  void UpdateConversionValueForImpression(ImpressionKind kind);
  void Track(std::string_view text, std::string_view tag, const std::string& token);

  bool _isFirstSession = false;
  engine::DateTime _firstSessionTime;
};

}  // namespace Orvane::MarketingSDK::Core::AppTracking
