#pragma once
// A full-screen stand-in for an interstitial ad with a close button. While it is open game time
// stands still (time scale 0); closing sets the time scale back to 1 and runs the callback once.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "marketing_sdk/core/ui/full_screen_ad_view.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Orvane::MarketingSDK::Core::UI {

class DummyInterstitialAd : public FullScreenAdView {
 public:
  engine::Ref<engine::Button> closeButton;

  void ShowAd(std::function<void()> closeCallback);
  // The close button's handler.
  void OnCloseButtonClicked();

 protected:
  void Awake() override;

 private:
  std::function<void()> _closeCallback;
};

}  // namespace Orvane::MarketingSDK::Core::UI
