/*
 * Builds a press-and-hold hint in which the looping ring tweens run beside the hand's press and
 * set the length of the hold.
 */
#include "widgets/tutorial/tutorial_hold_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"

namespace Orvane::UI::Widgets {

void TutorialHoldWidget::ResetImages() {
  SetScale(*handImage, 1.0f);
  SetScale(*tapImage, 1.0f);
  SetAlpha(*tapImage, 0.0f);
}

void TutorialHoldWidget::BuildSequence(engine::Sequence& s) {
  // Four fades of h and two growths of 2h both fill holdAnimationTime: by default 4 * 0.5 = 2 *
  // 1.0 = 2 s. The even number of yoyo loops ends the ring transparent.
  const float h = holdAnimationTime * 0.25f;
  s.Append(RingAlpha(0.0f, 0.0f)).Append(RingScale(0.75f, 0.0f));
  s.AppendInterval(pauseTime);
  s.Append(HandScale(0.8f, tapAnimationTime))
      .Join(RingAlpha(1.0f, h).SetEase(engine::Ease::InSine).SetLoops(4, engine::LoopType::Yoyo))
      .Join(RingScale(1.25f, 2.0f * h).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Restart));
  s.Append(HandScale(1.0f, tapAnimationTime));  // after the longest of the hold
}

}  // namespace Orvane::UI::Widgets
