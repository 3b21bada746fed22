#pragma once
// A full-screen stand-in for a rewarded ad with a close and a claim button. While it is open
// game time stands still; either button sets the time scale back to 1 and runs the callback once
// with whether the reward was claimed.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "marketing_sdk/core/ui/full_screen_ad_view.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Orvane::MarketingSDK::Core::UI {

class DummyRewardedAd : public FullScreenAdView {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> claimButton;

  void ShowAd(std::function<void(bool)> closeCallback);
  void OnCloseButtonClicked() { Finish(false); }
  void OnClaimButtonClicked() { Finish(true); }

 protected:
  void Awake() override;

 private:
  void Finish(bool claimed);

  std::function<void(bool)> _closeCallback;
};

}  // namespace Orvane::MarketingSDK::Core::UI
