/*
 * Places, sizes and animates one pointer image. SetSize and SetPosition write to the image's
 * rectangle, while press and release both go through Press, which keeps a single tween sequence in
 * _clickSequence. A new press or release replaces the running one, and OnDestroy stops what is
 * left.
 */
#include "video_recording/pointer/pointer_visual_widget.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Orvane::Creative::VideoRecording {

void PointerVisualWidget::SetSize(int size) {
  engine::Image* image = pointerImage.get();
  if (!image) return;
  // Without this reset, a second call would measure the rectangle left by the first one instead of
  // the sprite.
  image->SetNativeSize();
  engine::RectTransform& rect = image->rectTransform();
  const engine::Vector2 native = rect.sizeDelta();
  const float height = static_cast<float>(size);
  // A 200 x 100 sprite with size 50 becomes 200 / 100 x 50 = 100 wide and 50 high. A native height
  // of 0 gives a square and avoids the division by zero.
  const float width = native.y > 0.0f ? native.x / native.y * height : height;
  rect.SetSizeDelta({width, height});
}

void PointerVisualWidget::SetPosition(engine::Vector2 screenSpacePos) {
  engine::Image* image = pointerImage.get();
  if (!image) return;
  // The anchored position is relative to the parent, so the point is converted into the parent's
  // rectangle; without one the pointer does not move.
  engine::GameObject* parent = image->gameObject().parent();
  auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!parentRect) return;
  engine::Vector2 local{0.0f};
  // The overlay is drawn straight in screen space: no camera converts the point.
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, screenSpacePos, nullptr,
                                                                       local))
    image->rectTransform().SetAnchoredPosition(local);
}

void PointerVisualWidget::SetPointerDown() { Press(ClickScaleAmount); }

void PointerVisualWidget::SetPointerUp() { Press(1.0f); }

void PointerVisualWidget::Press(float target) {
  // Kill(false) stops the old tween without jumping to its end, so a quick release grows from the
  // scale reached so far. It comes before the style test, so a running tween is stopped with style
  // None too.
  _clickSequence.Kill(false);
  _clickSequence = engine::Sequence();
  engine::Image* image = pointerImage.get();
  if (_clickStyle != ClickStyle::Scale || !image) return;
  _clickSequence = engine::Tweens::NewSequence();
  _clickSequence.Append(engine::Tweens::Scale(image->gameObject().transform(), target, ClickScaleDuration));
  _clickSequence.SetTarget(this);
}

void PointerVisualWidget::OnDestroy() { _clickSequence.Kill(false); }

}  // namespace Orvane::Creative::VideoRecording
