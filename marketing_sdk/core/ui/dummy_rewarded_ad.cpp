/*
 * Runs the dummy rewarded ad from opening to closing: ShowAd stores the callback, activates the
 * object and stops time, and both buttons end in Finish, which undoes this and reports the result.
 */
#include "marketing_sdk/core/ui/dummy_rewarded_ad.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"

namespace Orvane::MarketingSDK::Core::UI {

void DummyRewardedAd::Awake() {
  gameObject().SetActive(false);
  if (closeButton) closeButton->onClick.Add(this, &DummyRewardedAd::OnCloseButtonClicked);
  if (claimButton) claimButton->onClick.Add(this, &DummyRewardedAd::OnClaimButtonClicked);
}

void DummyRewardedAd::ShowAd(std::function<void(bool)> closeCallback) {
  _closeCallback = std::move(closeCallback);
  gameObject().SetActive(true);
  engine::Time::SetTimeScale(0.0f);
}

void DummyRewardedAd::Finish(bool claimed) {
  engine::Time::SetTimeScale(1.0f);
  gameObject().SetActive(false);
  // The member is emptied before the call, so a callback that opens the ad again can store a new
  // one without it being wiped afterwards.
  auto callback = std::move(_closeCallback);
  _closeCallback = nullptr;
  if (callback) callback(claimed);
}

}  // namespace Orvane::MarketingSDK::Core::UI
