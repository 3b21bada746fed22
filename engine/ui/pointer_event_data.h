#pragma once
// What the event system knows about one pointer (a finger), handed to the pointer handlers.
// Positions are screen pixels, y up.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas_camera.h"

namespace engine {

class PointerEventData {
 public:
  enum class InputButton { Left, Right, Middle };

  int32_t pointerId = 0;  // the finger id
  InputButton button = InputButton::Left;
  Vector2 position{0.0f};
  Vector2 delta{0.0f};  // since the last frame
  Vector2 pressPosition{0.0f};
  double clickTime = 0.0;  // unscaled time of the last press
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;           // the object the pointer is over (entered)
  Ref<GameObject> pointerCurrentRaycast;  // the object hit this frame
  Ref<GameObject> pointerPressRaycast;    // the object hit at the press
  Ref<GameObject> pointerPress;           // the handler that took the press
  Ref<GameObject> rawPointerPress;        // the object hit at the press, handler or not
  Ref<GameObject> pointerDrag;            // the handler being dragged

  // Cameras of the canvases hit at the press and now; null for overlays.
  const CanvasCamera* pressEventCamera() const {
    return dynamic_cast<const CanvasCamera*>(pressCamera.get());
  }
  const CanvasCamera* enterEventCamera() const {
    return dynamic_cast<const CanvasCamera*>(enterCamera.get());
  }
  Ref<Component> pressCamera, enterCamera;

  bool IsPointerMoving() const { return delta != Vector2(0.0f); }
};

}  // namespace engine
