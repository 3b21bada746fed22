#pragma once
// An on-screen thumb stick on a UI rectangle (the touch area, which needs a graphic that takes
// hits). Dragging moves the knob within knobMoveRadius of the content container's centre and
// reports the offset / knobMoveRadius (a value in the unit disc). With dynamic positioning the
// stick jumps under the finger on each press and, with auto-hide, fades out after release.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/event_interfaces.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace Orvane::UI::Widgets {

class VirtualJoystickWidget : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::CanvasGroup> contentCanvasGroup;
  engine::Ref<engine::Image> knobImage;
  bool resetOnInputUp = true;
  float knobMoveRadius = 105.0f;
  bool useDynamicPositioning = false;
  bool autoHideAtDynamicPositioning = true;
  float autoHideFadeDelay = 0.25f;
  float autoHideFadeDuration = 0.75f;
  bool autoHideWaitInitialInput = true;

  engine::Event<engine::Vector2> OnValueChanged;

  engine::Vector2 Value() const { return _value; }
  // Knob to the centre, Value (0, 0), and OnValueChanged raised with it.
  void Reset();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void UpdateKnob(engine::Vector2 screenPoint);

  engine::Vector2 _value{0.0f};
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::RectTransform> _contentContainer;
  engine::Vector2 _anchorDifference{0.0f};
  bool _isPointerDown = false;
  double _lastPointerUpTime = -3.4028234663852886e38;  // the lowest float: released long ago
  bool _isInitialInputDone = false;
};

}  // namespace Orvane::UI::Widgets
