// The joystick debug overlay of the input handler.
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "utilities/debug_shapes.h"
#include "utilities/input_handler.h"
#include "utilities/input_handler_state.h"

namespace Orvane::Utility::GenericUtilities {

void InputHandler::DrawCircleScreenSpace(engine::Vector3 center, engine::Vector3 normal, float radius,
                                         int32_t segmentCount) {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  // Slightly beyond the near plane, so the lines are not clipped away.
  const float depth = camera->nearClipPlane + 0.1f;
  // The circle is computed in pixels and each point is projected afterwards, so it keeps its pixel
  // radius on screen; the incoming z is replaced by the depth.
  const auto toWorld = [&](engine::Vector3 screen) {
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  };
  detail::Circle(center, normal, radius, segmentCount, toWorld,
                 [](engine::Vector3 a, engine::Vector3 b) { engine::DebugDraw::Line(a, b); });
}

void InputHandler::OnGUI() {
  const auto& s = detail::InputState();
  if (!_registered || !isActiveJoystickVisual || !s.isActiveJoystick) return;
  const engine::Vector3 center{s.joystickCenter.x, s.joystickCenter.y, 0.0f};
  const engine::Vector3 knob{s.joystickPosition.x, s.joystickPosition.y, 0.0f};
  // The outer circle marks the reach of the stick, using the distance captured at the press, so it
  // matches the limit the knob is held to.
  DrawCircleScreenSpace(center, engine::Vectors::forward, _currentMaxDistance, 32);
  // The knob is a fifth of that size: 32.6 pixels for a reach of 163.
  DrawCircleScreenSpace(knob, engine::Vectors::forward, 0.2f * _currentMaxDistance, 32);
}

}  // namespace Orvane::Utility::GenericUtilities
