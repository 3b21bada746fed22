/*
 * Builds the looks and timing of a drag hint. ResetImages hides and centres both images, and
 * BuildSequence shows the hand, presses, moves to the target and releases.
 */
#include "widgets/tutorial/tutorial_drag_drop_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Orvane::UI::Widgets {

void TutorialDragDropWidget::ResetImages() {
  for (engine::Image* image : {handImage.get(), tapImage.get()}) {
    SetLocalPosition(*image, {0.0f, 0.0f, 0.0f});
    SetScale(*image, 1.0f);
    SetAlpha(*image, 0.0f);
  }
}

void TutorialDragDropWidget::BuildSequence(engine::Sequence& s) {
  // The four waits take 0.35, 0.15, 0.15 and 0.35 of this, so together they last exactly
  // pauseTime: 0.175 + 0.075 + 0.075 + 0.175 = 0.5 s by default.
  const float p = pauseTime;
  // Without a target the hand presses and lifts in place.
  const engine::Vector3 target = dropTarget ? dropTarget->transform().localPosition() : engine::Vector3{0.0f};
  // Zero-length steps put the start look into the sequence itself, and show the hand that
  // ResetImages made transparent.
  s.Append(HandAlpha(1.0f, 0.0f)).Join(RingAlpha(0.0f, 0.0f)).Join(RingScale(1.0f, 0.0f));
  s.AppendInterval(0.35f * p);
  s.Append(HandScale(0.8f, tapAnimationTime))
      .Join(RingAlpha(1.0f, tapAnimationTime).SetEase(engine::Ease::InCubic));
  s.AppendInterval(0.15f * p);
  s.Append(HandMove(target, moveAnimationTime).SetEase(engine::Ease::OutSine));
  s.AppendInterval(0.15f * p);
  s.Append(HandScale(1.0f, tapAnimationTime))
      .Join(RingAlpha(0.0f, tapAnimationTime).SetEase(engine::Ease::InCubic));
  s.AppendInterval(0.35f * p);
}

}  // namespace Orvane::UI::Widgets
