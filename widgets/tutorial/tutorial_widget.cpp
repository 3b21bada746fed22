/*
 * Runs a hint from enable to disable and gives subclasses the steps to build it from. OnEnable
 * lets the subclass place its images before it fills a new sequence, which then loops. The tween
 * helpers and LateUpdate act on the same two images, so a subclass animates the hand's position
 * and the ring follows.
 */
#include "widgets/tutorial/tutorial_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "widgets/tutorial/utilities.h"

namespace Orvane::UI::Widgets {

void TutorialWidget::OnEnable() {
  if (!handImage || !tapImage) {
    engine::Log::Error("{}: a hint needs its hand and tap images", gameObject().name());
    // Leaving here keeps ResetImages and BuildSequence from running with a missing image, as the
    // helpers below use both unchecked.
    return;
  }
  ResetImages();
  _tutorialSequence = engine::Tweens::NewSequence();
  BuildSequence(_tutorialSequence);
  _tutorialSequence.SetLoops(-1).SetTarget(this);
}

void TutorialWidget::OnDisable() {
  _tutorialSequence.Kill(false);
  // Dropping the handle makes tutorialSequence() null until the next OnEnable builds another.
  _tutorialSequence = {};
}

void TutorialWidget::LateUpdate() {
  // Copying local positions lines the two up only while they share a parent, as BuildHint
  // arranges.
  if (tapImage && handImage) tapImage->transform().SetLocalPosition(handImage->transform().localPosition());
}

engine::Tween TutorialWidget::HandScale(float scale, float duration) const {
  return engine::Tweens::Scale(handImage->transform(), scale, duration);
}
engine::Tween TutorialWidget::RingScale(float scale, float duration) const {
  return engine::Tweens::Scale(tapImage->transform(), scale, duration);
}
engine::Tween TutorialWidget::HandAlpha(float alpha, float duration) const {
  return Utilities::DOColorAlpha(*handImage, alpha, duration);
}
engine::Tween TutorialWidget::RingAlpha(float alpha, float duration) const {
  return Utilities::DOColorAlpha(*tapImage, alpha, duration);
}
engine::Tween TutorialWidget::HandMove(engine::Vector3 to, float duration) const {
  return engine::Tweens::MoveLocal(handImage->transform(), to, duration);
}
void TutorialWidget::SetScale(engine::Image& image, float scale) const {
  image.transform().SetLocalScale(engine::Vector3(scale));
}
void TutorialWidget::SetAlpha(engine::Image& image, float alpha) const {
  image.SetColor(image.color().WithAlpha(alpha));
}
void TutorialWidget::SetLocalPosition(engine::Image& image, engine::Vector3 position) const {
  image.transform().SetLocalPosition(position);
}

}  // namespace Orvane::UI::Widgets
