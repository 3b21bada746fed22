#include "widgets/rows/stage_progress_widget_fill_bar.h"

#include "engine/ui/image.h"

namespace Orvane::UI::Widgets {

void StageProgressWidgetFillBar::Initialize(bool isFilled, float duration) {
  if (fillImage) fillImage->SetFillAmount(isFilled ? 1.0f : 0.0f);
  _stagePassAnimationDuration = duration;
}

void StageProgressWidgetFillBar::PlayStagePassAnimation(std::function<void()> callback) {
  if (fillImage) fillImage->SetFillAmount(0.0f);
  _animation.Start(_stagePassAnimationDuration, std::move(callback));
}

void StageProgressWidgetFillBar::Update() {
  if (!_animation.active()) return;
  const float t = _animation.Fraction();
  if (fillImage) fillImage->SetFillAmount(t);
  if (t >= 1.0f) _animation.Finish();
}

}  // namespace Orvane::UI::Widgets
