/*
 * Simulates an ad network by reporting each step through the base class's notification methods.
 * Initialize builds the views if the settings ask for them, and the later methods test their view
 * pointer. A view that was switched off and one that failed to build are therefore handled alike,
 * and full-screen ads then finish within the show call itself.
 */
#include "marketing_sdk/dummy/dummy_ad_platform.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/data/templates.h"
#include "engine/services/screen.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Dummy::Ads {
namespace {

constexpr std::string_view kMissingView = "Dummy ad view template {0} could not be built.";

// Builds a view template and finds its component; null (logged) when it cannot.
template <class View>
View* BuildView(const std::string& templateName, engine::GameObject& host) {
  engine::GameObject* root = engine::Templates::Instantiate(templateName, &host);
  View* view = root ? root->GetComponentInChildren<View>(true) : nullptr;
  if (!view) Core::SDKLog::Error(fmt::format(fmt::runtime(kMissingView), templateName), "Initialize");
  return view;
}

}  // namespace

DummyAdPlatform::DummyAdPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings)
    : AdPlatformBase(monoHandler, settings) {
  SetPlatformID(std::string(DummyPlatformID));
}

// The argument is ignored. Views are built before InitializeFinished, so whatever that sets off
// can already use them. It is called even if a view could not be built.
void DummyAdPlatform::Initialize(bool) {
  if (Settings().ShowDummyAds) {
    _dummyBannerAd =
        BuildView<Core::UI::DummyBannerAd>(Settings().DummyBannerAdPrefab, MonoHandler().gameObject());
    _dummyInterstitialAd = BuildView<Core::UI::DummyInterstitialAd>(Settings().DummyInterstitialAdPrefab,
                                                                    MonoHandler().gameObject());
    _dummyRewardedAd =
        BuildView<Core::UI::DummyRewardedAd>(Settings().DummyRewardedAdPrefab, MonoHandler().gameObject());
  }
  InitializeFinished();
}

void DummyAdPlatform::ShowBanner() {
  // The banner counts as shown whether or not there is a view to draw it.
  BannerShowed(BannerAdUnitID);
  if (_dummyBannerAd) _dummyBannerAd->ShowAd(DummyBannerViewHeight);
}

void DummyAdPlatform::HideBanner() {
  if (_dummyBannerAd) _dummyBannerAd->HideAd();
}

float DummyAdPlatform::GetBannerHeight() {
  const engine::Screen& screen = engine::Screen::Current();
  const engine::Vector2 size = IsTablet() ? BannerTabletSize : BannerPhoneSize;
  // Dividing by 160 scales density-independent units to pixels. A phone at 320 dpi with a safe
  // area starting at 40 gives 50 × 2 + 40 = 140.
  return size.y * (screen.dpi() / 160.0f) + screen.safeArea().yMin();
}

void DummyAdPlatform::LoadInterstitial() { InterstitialLoadFinished(InterstitialAdUnitID, true); }

void DummyAdPlatform::ShowInterstitial() {
  InterstitialShowed(InterstitialAdUnitID);
  if (!_dummyInterstitialAd) {
    InterstitialShowFinished(InterstitialAdUnitID, true);
    return;
  }
  // The finish is reported only when the view calls back. The callback captures this, so the
  // platform must still exist at that point.
  _dummyInterstitialAd->ShowAd([this] { InterstitialShowFinished(InterstitialAdUnitID, true); });
}

void DummyAdPlatform::LoadRewarded() { RewardedLoadFinished(RewardedAdUnitID, true); }

void DummyAdPlatform::ShowRewarded() {
  RewardedShowed(RewardedAdUnitID);
  // With no view to decide the outcome, the reward counts as earned. With one, the view's callback
  // supplies rewardEarned, while the show itself is reported as successful either way.
  if (!_dummyRewardedAd) {
    RewardedShowFinished(RewardedAdUnitID, true, true);
    return;
  }
  _dummyRewardedAd->ShowAd(
      [this](bool rewardEarned) { RewardedShowFinished(RewardedAdUnitID, true, rewardEarned); });
}

}  // namespace Orvane::MarketingSDK::Dummy::Ads
