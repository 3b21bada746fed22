/*
 * Makes the pointer overlay, then turns each frame's mouse and touch input into position, press
 * and release calls on its controller. The pointer style and size are applied once, at
 * initialisation. The last mouse and pointer places are kept between frames, so the hand can rest
 * where it was last used.
 */
#include "video_recording/pointer/pointer_visual_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/templates.h"
#include "engine/input/input.h"
#include "video_recording/creative_video_recording.h"
#include "video_recording/pointer/pointer_visual_controller.h"

namespace Orvane::Creative::VideoRecording {

void PointerVisualComponent::OnInitialize() {
  const VideoRecordingSettings& settings = *Settings();
  if (!settings.enablePointerVisual) return;
  engine::GameObject* overlay = engine::Templates::Instantiate(
      settings.pointerVisualSettings.pointerVisualWidgetPrefab, &MonoHandler()->gameObject());
  PointerVisualController* controller = overlay ? overlay->GetComponent<PointerVisualController>() : nullptr;
  if (!controller) {
    engine::Log::Error("PointerVisualComponent: template \"{}\" has no pointer overlay",
                       settings.pointerVisualSettings.pointerVisualWidgetPrefab);
    return;
  }
  _pointerVisualController = controller;
  controller->SetPointerStyle(settings.pointerVisualStyle);
  controller->SetClickStyle(settings.pointerClickStyle);
  controller->SetSize(settings.pointerVisualSize);
  // Without this, a mouse away from the origin would count as moved on the first frame.
  _lastMouse = engine::Vector2(engine::Input::mousePosition());
}

void PointerVisualComponent::OnUpdate() {
  const VideoRecordingSettings& settings = *Settings();
  PointerVisualController* controller = _pointerVisualController.get();
  if (!settings.enablePointerVisual || !controller) return;

  // The first touch when there is one, else the mouse; the last known place stays between.
  bool pressed = engine::Input::GetMouseButtonDown(0);
  bool released = engine::Input::GetMouseButtonUp(0);
  const engine::Vector2 mouse(engine::Input::mousePosition());
  // A touch adds to the mouse's press and release flags instead of replacing them.
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    _lastPointer = touch.position;
    pressed = pressed || touch.phase == engine::TouchPhase::Began;
    released =
        released || touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
  } else if (mouse != _lastMouse || pressed || released) {
    // A mouse at rest does not pull the hand away from where a touch ended, but a click does, even
    // without movement.
    _lastPointer = mouse;
  }
  // Updated during touches too, so mouse movement in that time is not taken for a fresh move
  // afterwards.
  _lastMouse = mouse;

  // The hand is placed before the press is shown. With ClickPointerFollow, a drag or release
  // leaves it at the point of the press.
  switch (settings.pointerVisualMode) {
    case PointerMode::FullPointerFollow: controller->SetPosition(_lastPointer); break;
    case PointerMode::ClickPointerFollow:
      if (pressed) controller->SetPosition(_lastPointer);
      break;
    default: break;
  }
  if (settings.pointerClickStyle != ClickStyle::None) {
    // Down goes before up, so a tap that starts and ends within one frame finishes released.
    if (pressed) controller->SetPointerDown();
    if (released) controller->SetPointerUp();
  }
}

}  // namespace Orvane::Creative::VideoRecording
