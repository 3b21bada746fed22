#include "widgets/rows/stage_progress_widget_knob.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"

namespace Orvane::UI::Widgets {

void StageProgressWidgetKnob::Initialize(bool isActive, bool isChecked, float duration, float startScale) {
  _stagePassAnimationDuration = duration;
  _stagePassAnimationStartScale = startScale;
  if (backgroundImage)
    backgroundImage->SetSprite(isActive ? activeBackgroundSprite : standardBackgroundSprite);
  if (checkImage) {
    checkImage->gameObject().SetActive(isChecked);
    ApplyCheck(1.0f, 1.0f);
  }
}

void StageProgressWidgetKnob::SetIcon(std::shared_ptr<engine::Sprite> iconSprite) {
  if (!iconImage) return;
  iconImage->gameObject().SetActive(iconSprite != nullptr);
  iconImage->SetSprite(std::move(iconSprite));
}

void StageProgressWidgetKnob::SetAsActiveItem() {
  if (checkImage) checkImage->gameObject().SetActive(false);
  if (backgroundImage) backgroundImage->SetSprite(activeBackgroundSprite);
}

void StageProgressWidgetKnob::PlayStagePassAnimation(std::function<void()> callback) {
  _animation.Start(_stagePassAnimationDuration, std::move(callback));
  ApplyCheck(_stagePassAnimationStartScale, 0.0f);
  if (checkImage) checkImage->gameObject().SetActive(true);
}

void StageProgressWidgetKnob::Update() {
  if (!_animation.active()) return;
  const float t = _animation.Fraction();
  ApplyCheck(engine::Lerp(_stagePassAnimationStartScale, 1.0f, t), t);
  if (t >= 1.0f) _animation.Finish();
}

void StageProgressWidgetKnob::ApplyCheck(float scale, float alpha) {
  if (!checkImage) return;
  checkImage->transform().SetLocalScale({scale, scale, scale});
  checkImage->SetColor(checkImage->color().WithAlpha(alpha));
}

}  // namespace Orvane::UI::Widgets
