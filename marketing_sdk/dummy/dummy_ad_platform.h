#pragma once
// An ad platform that loads at once and shows at once. With the settings' ShowDummyAds it shows
// the three dummy ad views (built from their templates at initialization) and waits for their
// buttons. It never reports impressions, clicks, missed opportunities or failed loads.
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "marketing_sdk/core/ads/ad_platform_base.h"
#include "marketing_sdk/core/ui/dummy_banner_ad.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "marketing_sdk/core/ui/dummy_rewarded_ad.h"

namespace Orvane::MarketingSDK::Dummy::Ads {

using namespace Core::Ads;

class DummyAdPlatform : public AdPlatformBase {
 public:
  static constexpr std::string_view FullTypeName = "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform";
  static constexpr std::string_view DummyPlatformID = "Dummy";
  static inline const std::string BannerAdUnitID = "DummyBanner";
  static inline const std::string InterstitialAdUnitID = "DummyInterstitial";
  static inline const std::string RewardedAdUnitID = "DummyRewarded";
  static constexpr engine::Vector2 BannerPhoneSize{320.0f, 50.0f};
  static constexpr engine::Vector2 BannerTabletSize{728.0f, 90.0f};
  static constexpr float DummyBannerViewHeight = 150.0f;

  DummyAdPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings);

  void Initialize(bool dataSharable) override;
  void DataSharableChanged(bool) override {}
  void LoadBanner() override {}
  void ShowBanner() override;
  void HideBanner() override;
  // size.y × dpi / 160 + the bottom of the safe area; tablet size per IsTablet().
  float GetBannerHeight() override;
  void LoadInterstitial() override;
  bool IsInterstitialAvailable() override { return true; }
  void ShowInterstitial() override;
  void LoadRewarded() override;
  bool IsRewardedAvailable() override { return true; }
  void ShowRewarded() override;

  Core::UI::DummyBannerAd* BannerView() const { return _dummyBannerAd.get(); }
  Core::UI::DummyInterstitialAd* InterstitialView() const { return _dummyInterstitialAd.get(); }
  Core::UI::DummyRewardedAd* RewardedView() const { return _dummyRewardedAd.get(); }

 private:
  engine::Ref<Core::UI::DummyBannerAd> _dummyBannerAd;
  engine::Ref<Core::UI::DummyInterstitialAd> _dummyInterstitialAd;
  engine::Ref<Core::UI::DummyRewardedAd> _dummyRewardedAd;
};

}  // namespace Orvane::MarketingSDK::Dummy::Ads
