#pragma once
// A decline link that fades in late, so the player sees the main offer first: invisible and not
// interactable for fadeInDelay seconds after PlayFadeIn, then fading in over fadeInDuration, and
// pressable only once fully visible. Game clock.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
}

namespace Orvane::UI::Widgets {

class NoThanksButton : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> parentCanvasGroup;
  bool playFadeInOnEnable = false;
  float fadeInDelay = 1.0f;
  float fadeInDuration = 1.0f;
  bool isFadeInAnimationActive = false;
  double fadeInAnimationStartTime = 0.0;

  void PlayFadeIn();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Orvane::UI::Widgets
