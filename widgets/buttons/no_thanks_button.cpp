/*
 * Runs a delayed fade on a canvas group: PlayFadeIn hides it and notes the start time, and Update
 * derives the alpha from the clock until the fade is complete.
 */
#include "widgets/buttons/no_thanks_button.h"

#include <limits>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_group.h"

namespace Orvane::UI::Widgets {

void NoThanksButton::Awake() {
  // With no fade length the group keeps its look until PlayFadeIn hides it.
  if (fadeInDuration > std::numeric_limits<float>::denorm_min() && parentCanvasGroup) {
    parentCanvasGroup->SetAlpha(0.0f);
    parentCanvasGroup->SetInteractable(false);
  }
}

void NoThanksButton::OnEnable() {
  if (playFadeInOnEnable) PlayFadeIn();
}

void NoThanksButton::PlayFadeIn() {
  if (parentCanvasGroup) {
    parentCanvasGroup->SetAlpha(0.0f);
    parentCanvasGroup->SetInteractable(false);
  }
  isFadeInAnimationActive = true;
  fadeInAnimationStartTime = engine::Time::GameTime();
}

void NoThanksButton::Update() {
  if (!isFadeInAnimationActive) return;
  // Negative during the delay, which Clamp01 turns into alpha 0. With a delay of 1 and a duration
  // of 2, 2 s after the start gives (2 - 1) / 2 = 0.5.
  const double sinceDelay = engine::Time::GameTime() - fadeInAnimationStartTime - fadeInDelay;
  // Without a fade length the button appears whole once the delay has passed.
  const float t = fadeInDuration > 0.0f ? static_cast<float>(sinceDelay / fadeInDuration)
                                        : (sinceDelay >= 0 ? 1.0f : 0.0f);
  if (parentCanvasGroup) parentCanvasGroup->SetAlpha(engine::Clamp01(t));
  if (t >= 1.0f) {
    if (parentCanvasGroup) parentCanvasGroup->SetInteractable(true);
    isFadeInAnimationActive = false;
  }
}

}  // namespace Orvane::UI::Widgets
