#include "widgets/progress/unlock_progress_widget.h"

#include "engine/core/time.h"
#include "engine/scene/material.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "widgets/progress/generic_progress_bar.h"
#include "widgets/progress/unlock_progress_shader.h"

namespace Orvane::UI::Widgets {

const std::shared_ptr<engine::Material>& UnlockProgressWidget::FillImageMaterial() const {
  if (!_fillImageMaterial) {
    const engine::Material* current = fillImage ? fillImage->material().get() : nullptr;
    _fillImageMaterial = current ? std::make_shared<engine::Material>(*current)
                                 : std::make_shared<engine::Material>(kUnlockProgressShader);
    if (fillImage) fillImage->SetMaterial(_fillImageMaterial);
    UpdateSpriteRect();
  }
  return _fillImageMaterial;
}

float UnlockProgressWidget::FillAmount() const { return FillImageMaterial()->GetFloat(kProgressProperty); }

void UnlockProgressWidget::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (fillImage) fillImage->SetSprite(std::move(sprite));
  UpdateSpriteRect();
}

void UnlockProgressWidget::UpdateSpriteRect() const {
  if (!_fillImageMaterial) return;  // set when the material is made
  const engine::Sprite* sprite = fillImage ? fillImage->sprite().get() : nullptr;
  const engine::Texture* texture = sprite ? sprite->texture().get() : nullptr;
  engine::Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // the whole texture, without a sprite to name a part
  if (texture && texture->width() > 0 && texture->height() > 0) {
    const engine::Rect r = sprite->rect();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    rect = {r.xMin() / w, r.yMin() / h, r.xMax() / w, r.yMax() / h};
  }
  _fillImageMaterial->SetVector(kSpriteRectProperty, rect);
}

void UnlockProgressWidget::Awake() {
  _timedFill.SetTarget(FillAmount());
  UpdateFill(FillAmount());
}

void UnlockProgressWidget::SetFill(float fillAmount, bool instant) {
  _timedFill.SetFill(
      fillAmount, instant, FillAmount(), useTimedFill, timedFillSpeed, [this](float v) { UpdateFill(v); },
      OnTimedFillFinished);
}

void UnlockProgressWidget::LateUpdate() {
  _timedFill.Step(
      useTimedFill, timedFillSpeed, engine::Time::DeltaTime(), [this] { return FillAmount(); },
      [this](float v) { UpdateFill(v); }, OnTimedFillFinished);
}

void UnlockProgressWidget::UpdateFill(float value) {
  FillImageMaterial()->SetFloat(kProgressProperty, value);
  if (progressText) {
    FormatProgressPercent(value, _textBuffer);
    progressText->SetText(_textBuffer);
  }
}

}  // namespace Orvane::UI::Widgets
