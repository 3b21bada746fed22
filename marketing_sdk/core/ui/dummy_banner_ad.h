#pragma once
// A coloured strip where a banner would be.
#include "engine/core/behaviour.h"

namespace Orvane::MarketingSDK::Core::UI {

class DummyBannerAd : public engine::Behaviour {
 public:
  // Shows the strip; a height other than 0 (screen pixels) replaces the template's height.
  void ShowAd(float height);
  void HideAd();
  float Height() const { return _height; }

 protected:
  void Awake() override;
  // Applies the height to the background image's rectangle.
  virtual void ApplyHeight(float height) { _height = height; }

 private:
  float _height = 0.0f;
};

}  // namespace Orvane::MarketingSDK::Core::UI
