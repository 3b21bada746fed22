/*
 * Runs a timing game on a bar: a pin swings from end to end and a tap is scored by its distance
 * from the target zone. Update derives the pin's place from the game clock, moves the pin image,
 * then checks for a tap and sends the score through OnUserClicked. The zone's fields feed both
 * Score and, through RefreshBar, the band drawn on the bar, so the picture and the score agree.
 */
#include "widgets/feedback/accuracy_mechanic_widget.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "widgets/effects/gradient_color_image.h"

namespace Orvane::UI::Widgets {
namespace {

bool TapDown() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace

void AccuracyMechanicWidget::SetCorrectAreaPosition(float position) {
  const float w = engine::Clamp01(correctAreaWidth);
  // With width 0.25 the centre runs from 0.125 to 0.875; a zone as wide as the bar stays at 0.5.
  correctAreaPosition = w / 2.0f + engine::Clamp01(position) * (1.0f - w);
  RefreshBar();
}

void AccuracyMechanicWidget::SetRandomCorrectAreaPosition() {
  SetCorrectAreaPosition(engine::Random::Value());
}

void AccuracyMechanicWidget::RefreshBar() {
  if (!gradientColorImage) return;
  gradientColorImage->backColor = falseAreaColor;
  gradientColorImage->foreColor = correctAreaColor;
  gradientColorImage->foreColorPosition = correctAreaPosition;
  gradientColorImage->foreColorWidth = correctAreaWidth;
  gradientColorImage->foreColorSolidifyFactor = correctAreaSolidifyFactor;
  gradientColorImage->UpdateGradientMaterial();
}

float AccuracyMechanicWidget::Score(float movementFactor) const {
  const float s = engine::Clamp01(correctAreaSolidifyFactor);
  const float distance = std::fabs(movementFactor - correctAreaPosition);
  const float halfWidth = correctAreaWidth / 2.0f;
  // A zone without width scores only a pin exactly on it.
  const float b =
      halfWidth > 0.0f ? 1.0f - engine::Clamp01(distance / halfWidth) : (distance == 0.0f ? 1.0f : 0.0f);
  // Take centre 0.5, width 0.25 and solid share 0.5. A pin at 0.59375 is 0.09375 away, so b is
  // 0.25 and the score 0.25 / 0.5 = 0.5; at 0.53125 b is 0.75 and the score is 1.
  if (s + b > 1.0f) return 1.0f;
  if (b > 0.0f) return b / (1.0f - s);
  return 0.0f;
}

void AccuracyMechanicWidget::OnEnable() {
  RefreshBar();
  _pinMovementTime =
      engine::Time::GameTime() - pinLoopDuration / 4.0;  // the pin starts mid-bar, moving right
  if (autoRandomPosition) SetRandomCorrectAreaPosition();
}

void AccuracyMechanicWidget::Update() {
  // Without a loop length the pin rests in the middle of the bar.
  float p = 0.25f;
  if (pinLoopDuration > 0.0f) {
    const double phase =
        std::fmod(engine::Time::GameTime() - _pinMovementTime, static_cast<double>(pinLoopDuration));
    p = engine::Clamp01(static_cast<float>(phase / pinLoopDuration));
  }
  // Folds the loop into a there-and-back swing: phase 0.25 gives 0.5, phase 0.5 the right end, and
  // phase 0.75 is 0.5 again on the way left.
  if (p >= 0.5f) p = 1.0f - p;
  _lastMovementFactor = 2.0f * p;
  if (pinImage && gradientColorImage) {
    engine::RectTransform& pin = pinImage->rectTransform();
    const float barWidth = gradientColorImage->rectTransform().rect().width;
    pin.SetAnchoredPosition({(_lastMovementFactor - 0.5f) * barWidth, pin.anchoredPosition().y});
  }
  if (TapDown()) {
    // The score goes out before the zone moves, so it is measured against the zone the player saw.
    OnUserClicked.Invoke(Score(_lastMovementFactor));
    if (autoRandomPosition) SetRandomCorrectAreaPosition();
  }
}

}  // namespace Orvane::UI::Widgets
