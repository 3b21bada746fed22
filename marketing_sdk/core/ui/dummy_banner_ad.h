#pragma once
// A coloured strip where a banner would be.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Orvane::MarketingSDK::Core::UI {

class DummyBannerAd : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> backgroundImage;  // its rectangle is the banner

  // Shows the strip; a height other than 0 (screen pixels) replaces the template's height.
  void ShowAd(float height);
  void HideAd();

 protected:
  void Awake() override;
};

}  // namespace Orvane::MarketingSDK::Core::UI
