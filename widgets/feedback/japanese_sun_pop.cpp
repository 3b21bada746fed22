/*
 * Scales its object up on the game clock and turns the ray images every frame. PlayPop stores the
 * start time and raises the active flag; Update works out the scale from the time elapsed, so the
 * pop takes equally long at any frame rate, and drops the flag at the end. The turning does not
 * depend on the flag.
 */
#include "widgets/feedback/japanese_sun_pop.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace Orvane::UI::Widgets {
namespace {
constexpr float kStartScale = 0.01f;
}

void JapaneseSunPop::Awake() {
  // With a duration of 0 the object keeps its scale and alpha, as there is no pop to wait for.
  if (popDuration > std::numeric_limits<float>::denorm_min()) {
    SetScale(kStartScale);
    if (parentCanvasGroup) parentCanvasGroup->SetAlpha(0.0f);
  }
}

void JapaneseSunPop::OnEnable() {
  if (playPopOnEnable) PlayPop();
}

void JapaneseSunPop::PlayPop() {
  SetScale(kStartScale);
  if (parentCanvasGroup) parentCanvasGroup->SetAlpha(1.0f);
  isPopAnimationActive = true;
  popAnimationStartTime = engine::Time::GameTime();
}

void JapaneseSunPop::SetScale(float scale) { gameObject().transform().SetLocalScale(engine::Vector3(scale)); }

void JapaneseSunPop::Update() {
  if (isPopAnimationActive) {
    // Without a pop length the sunburst is whole at once.
    const float t = popDuration > 0.0f
                        ? static_cast<float>((engine::Time::GameTime() - popAnimationStartTime) / popDuration)
                        : 1.0f;
    // With popDuration 0.3, 0.15 s after the start t is 0.5 and the scale 0.505.
    SetScale(engine::Lerp(kStartScale, 1.0f, t));
    if (t >= 1.0f) isPopAnimationActive = false;
  }
  const float turn = turnSpeed * engine::Time::DeltaTime();
  for (size_t i = 0; i < sunImages.size(); ++i)
    if (sunImages[i]) sunImages[i]->transform().Rotate({0.0f, 0.0f, i % 2 == 0 ? turn : -turn});
}

}  // namespace Orvane::UI::Widgets
