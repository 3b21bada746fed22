#pragma once
// The process-wide readings of the input handler. Only the handler writes them.
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "utilities/swipe_direction.h"

namespace engine {
class Camera;
}

namespace Orvane::Utility::GenericUtilities {

class InputHandler;

namespace detail {

struct InputHandlerState {
  engine::Ref<InputHandler> instance;
  float screenDPI = 326.0f;  // until a handler registers, so inch readings never divide by zero
  engine::Vector2 deltaMousePosition{0.0f};
  GenericUtilities::SwipeDirection swipeDirection = GenericUtilities::SwipeDirection::None;
  engine::Ref<engine::Camera> gameCamera;
  bool isActiveJoystick = false;
  engine::Vector2 joystickCenter{0.0f};
  engine::Vector2 joystickPosition{0.0f};
  engine::Vector3 firstMousePosition{0.0f};
  engine::Vector3 lastMousePosition{0.0f};
  engine::Vector3 firstRayWorldPosition{0.0f};
  engine::Vector3 lastRayWorldPosition{0.0f};
  bool isActiveDeltaScreenPositionWithRay = false;
  float mouseDownTime = 0.0f;
  float dragTime = 0.0f;
  bool touchSeen = false;  // the current touch's down frame was seen
};

// The current world's readings (each world has its own).
InputHandlerState& InputState();

}  // namespace detail
}  // namespace Orvane::Utility::GenericUtilities
