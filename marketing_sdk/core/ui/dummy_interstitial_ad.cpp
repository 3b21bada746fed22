#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"

namespace Orvane::MarketingSDK::Core::UI {

void DummyInterstitialAd::Awake() {
  gameObject().SetActive(false);
  if (closeButton) closeButton->onClick.Add(this, &DummyInterstitialAd::OnCloseButtonClicked);
}

void DummyInterstitialAd::ShowAd(std::function<void()> closeCallback) {
  _closeCallback = std::move(closeCallback);
  gameObject().SetActive(true);
  engine::Time::SetTimeScale(0.0f);
}

void DummyInterstitialAd::OnCloseButtonClicked() {
  engine::Time::SetTimeScale(1.0f);
  gameObject().SetActive(false);
  // Taken before the call, so a second press (or a re-show from the callback) is safe.
  auto callback = std::move(_closeCallback);
  _closeCallback = nullptr;
  if (callback) callback();
}

}  // namespace Orvane::MarketingSDK::Core::UI
