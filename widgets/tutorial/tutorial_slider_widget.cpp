/*
 * Builds a slide hint that swings the hand to both sides of the centre. ResetImages must run
 * before BuildSequence, which uses the depth saved there.
 */
#include "widgets/tutorial/tutorial_slider_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "widgets/tutorial/direction_of.h"

namespace Orvane::UI::Widgets {

void TutorialSliderWidget::ResetImages() {
  // Saved before the loop below sets z to 0.
  _depth = handImage->transform().localPosition().z;
  for (engine::Image* image : {handImage.get(), tapImage.get()}) {
    SetLocalPosition(*image, {0.0f, 0.0f, 0.0f});
    SetScale(*image, 1.0f);
  }
  SetAlpha(*tapImage, 0.0f);
}

void TutorialSliderWidget::BuildSequence(engine::Sequence& s) {
  // Half the distance to each side: angle 0 and distance 400 give (200, 0), so the hand goes to
  // -200, then to 200, then back to 0.
  const engine::Vector2 direction = DirectionOf(slideAngle) * (slideDistance * 0.5f);
  // A tenth is the final wait, and the rest is split 1:2:1 because the middle move is twice as
  // long. By default q = 0.2 and m = 0.45, so 0.45 + 0.9 + 0.45 + 0.2 = 2 s.
  const float q = slideAnimationTime * 0.1f, m = (slideAnimationTime - q) * 0.25f;
  s.Append(RingAlpha(0.0f, 0.0f)).Join(RingScale(1.0f, 0.0f));
  s.AppendInterval(pauseTime);
  s.Append(HandScale(0.8f, tapAnimationTime))
      .Join(RingAlpha(1.0f, tapAnimationTime).SetEase(engine::Ease::InCubic));
  s.Append(HandMove({-direction.x, -direction.y, _depth}, m).SetEase(engine::Ease::OutSine));
  s.Append(HandMove({direction.x, direction.y, _depth}, 2.0f * m).SetEase(engine::Ease::InOutSine));
  s.Append(HandMove({0.0f, 0.0f, 0.0f}, m).SetEase(engine::Ease::InSine));
  s.AppendInterval(q);
  s.Append(HandScale(1.0f, tapAnimationTime))
      .Join(RingAlpha(0.0f, tapAnimationTime).SetEase(engine::Ease::InCubic));
}

}  // namespace Orvane::UI::Widgets
