/*
 * Builds a press and release loop in which hand and ring share two equal halves of animationTime.
 */
#include "widgets/tutorial/tutorial_tap_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"

namespace Orvane::UI::Widgets {

void TutorialTapWidget::ResetImages() {
  SetScale(*handImage, 1.0f);
  SetScale(*tapImage, 1.0f);
  SetAlpha(*tapImage, 0.0f);
}

void TutorialTapWidget::BuildSequence(engine::Sequence& s) {
  const float d = animationTime * 0.5f;
  // The last cycle left the ring at scale 2.
  s.Append(RingAlpha(0.0f, 0.0f)).Join(RingScale(1.0f, 0.0f));
  s.AppendInterval(pauseTime);
  s.Append(HandScale(0.8f, d));
  // The fade starts from the current alpha, so this instant jump to 1 precedes it.
  s.Append(RingAlpha(1.0f, 0.0f))
      .Join(RingAlpha(0.0f, d).SetEase(engine::Ease::InCubic))
      .Join(RingScale(2.0f, d))
      .Join(HandScale(1.0f, d));
}

}  // namespace Orvane::UI::Widgets
