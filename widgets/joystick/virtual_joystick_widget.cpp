/*
 * Turns pointer presses and drags into a knob position and a value, and fades the stick when it is
 * idle. Awake caches the canvas and rectangles that the pointer handlers need. A press or drag
 * goes through UpdateKnob, which moves the knob and raises OnValueChanged; a release may reset
 * both and stamps the time. LateUpdate works out the opacity from that stamp and the pressed flag,
 * so the handlers never touch the alpha themselves.
 */
#include "widgets/joystick/virtual_joystick_widget.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Orvane::UI::Widgets {

void VirtualJoystickWidget::Awake() {
  _canvas = gameObject().GetComponentInParent<engine::Canvas>();
  _rectTransform = GetComponent<engine::RectTransform>();
  if (contentCanvasGroup) _contentContainer = contentCanvasGroup->GetComponent<engine::RectTransform>();
  if (knobImage) {
    // With both anchors at the middle of the parent, an anchored position of (0, 0) is the centre,
    // which Reset and UpdateKnob rely on.
    engine::RectTransform& knob = knobImage->rectTransform();
    knob.SetAnchorMin({0.5f, 0.5f});
    knob.SetAnchorMax({0.5f, 0.5f});
  }
  // Half the container's size, (150, 150) for a 300 by 300 square. It is measured once here, so a
  // later change of size is not picked up by UpdateKnob.
  if (_contentContainer) _anchorDifference = _contentContainer->rect().size() * 0.5f;
  // Counts as released long ago: with autoHideWaitInitialInput off, the delay and fade are already
  // over on the first frame and the stick starts hidden.
  _lastPointerUpTime = std::numeric_limits<float>::lowest();
}

void VirtualJoystickWidget::OnEnable() {
  _isPointerDown = false;
  // Each time the widget is enabled, auto-hide waits for a new first press again, if
  // autoHideWaitInitialInput is on.
  _isInitialInputDone = false;
}

void VirtualJoystickWidget::Reset() {
  if (knobImage) knobImage->rectTransform().SetAnchoredPosition({0.0f, 0.0f});
  _value = {0.0f, 0.0f};
  OnValueChanged.Invoke(_value);
}

void VirtualJoystickWidget::UpdateKnob(engine::Vector2 screenPoint) {
  if (!_contentContainer) return;
  const engine::CanvasCamera* camera = _canvas ? _canvas->eventCamera() : nullptr;
  engine::Vector2 point;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_contentContainer, screenPoint,
                                                                        camera, point))
    return;
  point += _contentContainer->sizeDelta() * _contentContainer->pivot();  // from the lower-left corner
  point -= _anchorDifference;                                            // from the centre
  const float length = std::sqrt(point.x * point.x + point.y * point.y);
  // Beyond the radius the offset is shortened but keeps its direction. With radius 105, an offset
  // of (120, 160) has length 200, becomes (63, 84) and gives the value (0.6, 0.8).
  if (length > knobMoveRadius) point *= knobMoveRadius / length;
  if (knobImage) knobImage->rectTransform().SetAnchoredPosition(point);
  if (point.x * point.x + point.y * point.y > std::numeric_limits<float>::denorm_min() &&
      knobMoveRadius > 0.0f) {
    _value = point / knobMoveRadius;
    OnValueChanged.Invoke(_value);
  }
}

void VirtualJoystickWidget::OnPointerDown(engine::PointerEventData& eventData) {
  _isPointerDown = true;
  _isInitialInputDone = true;
  if (useDynamicPositioning && _rectTransform && _contentContainer) {
    const engine::CanvasCamera* camera = _canvas ? _canvas->eventCamera() : nullptr;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectTransform, eventData.position,
                                                                          camera, local))
      return;
    // The container moves before UpdateKnob runs, because UpdateKnob measures the same screen
    // point against the container's new place.
    _contentContainer->SetAnchoredPosition(local);
  }
  UpdateKnob(eventData.position);
}

void VirtualJoystickWidget::OnDrag(engine::PointerEventData& eventData) {
  _isPointerDown = true;
  UpdateKnob(eventData.position);
}

void VirtualJoystickWidget::OnPointerUp(engine::PointerEventData&) {
  // Without the reset, the knob and the value stay where the last drag left them.
  if (resetOnInputUp) Reset();
  _isPointerDown = false;
  _lastPointerUpTime = engine::Time::GameTime();
}

void VirtualJoystickWidget::LateUpdate() {
  if (!contentCanvasGroup) return;
  // Holding the pointer down or turning either option off ends the hiding, and the branch below
  // brings the stick back to full opacity at once, without a fade in.
  const bool autoHide = autoHideAtDynamicPositioning && useDynamicPositioning && !_isPointerDown &&
                        (_isInitialInputDone || !autoHideWaitInitialInput);
  if (!autoHide) {
    if (!engine::Approximately(contentCanvasGroup->alpha(), 1.0f)) contentCanvasGroup->SetAlpha(1.0f);
    return;
  }
  const double sinceRelease = engine::Time::GameTime() - _lastPointerUpTime;
  if (sinceRelease < autoHideFadeDelay) return;
  // Without a fade length the stick vanishes once the delay has passed.
  const double fading = sinceRelease - autoHideFadeDelay;
  // With a delay of 0.25 and a duration of 0.75, 0.625 seconds after release fading is 0.375 and
  // alpha is 0.5. The test for a positive duration also avoids a division by zero.
  const float alpha = autoHideFadeDuration > 0.0f
                          ? engine::Clamp01(static_cast<float>(1.0 - fading / autoHideFadeDuration))
                          : 0.0f;
  contentCanvasGroup->SetAlpha(alpha);
}

}  // namespace Orvane::UI::Widgets
