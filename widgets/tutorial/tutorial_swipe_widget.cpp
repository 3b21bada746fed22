/*
 * Builds a swipe hint: the hand presses at the centre, then moves off along the angle while it
 * fades out with the ring. The depth saved by ResetImages feeds the move.
 */
#include "widgets/tutorial/tutorial_swipe_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "widgets/tutorial/direction_of.h"

namespace Orvane::UI::Widgets {

void TutorialSwipeWidget::ResetImages() {
  // Has to be read before the loop clears the position.
  _depth = handImage->transform().localPosition().z;
  for (engine::Image* image : {handImage.get(), tapImage.get()}) {
    SetLocalPosition(*image, {0.0f, 0.0f, 0.0f});
    SetScale(*image, 1.0f);
    SetAlpha(*image, 0.0f);
  }
}

void TutorialSwipeWidget::BuildSequence(engine::Sequence& s) {
  const engine::Vector2 direction = DirectionOf(swipeAngle);
  // Makes the hand visible again, since both the reset and the fade at the end leave it
  // transparent.
  s.Append(HandAlpha(1.0f, 0.0f)).Join(RingAlpha(0.0f, 0.0f)).Join(RingScale(1.0f, 0.0f));
  s.AppendInterval(pauseTime);
  s.Append(HandScale(0.8f, tapAnimationTime))
      .Join(RingAlpha(1.0f, tapAnimationTime).SetEase(engine::Ease::InCubic));
  // The swipe covers the full distance from the centre: angle 0 and distance 300 end at (300, 0).
  // InQuad fades slowly at first, so the hand stays visible for the early part of the move.
  s.Append(HandMove({direction.x * swipeDistance, direction.y * swipeDistance, _depth}, swipeAnimationTime))
      .Join(HandAlpha(0.0f, swipeAnimationTime).SetEase(engine::Ease::InQuad))
      .Join(RingAlpha(0.0f, swipeAnimationTime).SetEase(engine::Ease::InQuad));
}

}  // namespace Orvane::UI::Widgets
