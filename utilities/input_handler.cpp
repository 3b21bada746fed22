/*
 * Reads touch 0 and keeps its press point, latest point and times in one shared state, from which
 * the static queries derive drag, velocity, swipe and joystick values. Awake registers a single
 * handler and Update refreshes the state: first the positions and times, then the joystick, and
 * last the swipe, which needs the finished drag. The pressed, held and released queries bypass
 * that state and ask the engine directly.
 */
#include "utilities/input_handler.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/scene/camera.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"
#include "utilities/input_handler_state.h"

namespace Orvane::Utility::GenericUtilities {

using engine::Vector2;
using engine::Vector3;

namespace {

// The count is checked first because GetTouch(0) needs a touch to exist.
bool Touch0In(std::initializer_list<engine::TouchPhase> phases) {
  if (engine::Input::touchCount() < 1) return false;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  for (auto p : phases)
    if (p == phase) return true;
  return false;
}

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

}  // namespace

bool InputHandler::GetMouseButtonDown() { return Touch0In({engine::TouchPhase::Began}); }

bool InputHandler::GetMouseButton() {
  return Touch0In({engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Stationary});
}

bool InputHandler::GetMouseButtonUp() {
  return Touch0In({engine::TouchPhase::Ended, engine::TouchPhase::Canceled});
}

bool InputHandler::TouchPresent() { return engine::Input::touchCount() > 0; }

Vector3 InputHandler::GetMousePosition() {
  if (!TouchPresent()) return Vector3(0.0f);
  const Vector2 p = engine::Input::GetTouch(0).position;
  return {p.x, p.y, 0.0f};
}

bool InputHandler::IsPointerOverGameObject() {
  if (!GetMouseButton()) return false;
  engine::EventSystem* events = engine::EventSystem::current();
  return !events || !events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

float InputHandler::ScreenDPI() { return detail::InputState().screenDPI; }
Vector2 InputHandler::DeltaMousePosition() { return detail::InputState().deltaMousePosition; }
Vector2 InputHandler::DeltaMouseInchesPosition() { return DeltaMousePosition() / ScreenDPI(); }
SwipeDirection InputHandler::SwipeDirection() { return detail::InputState().swipeDirection; }
engine::Camera* InputHandler::GameCamera() { return detail::InputState().gameCamera.get(); }
void InputHandler::SetGameCamera(engine::Camera* camera) { detail::InputState().gameCamera = camera; }
bool InputHandler::IsActiveJoystick() { return detail::InputState().isActiveJoystick; }
Vector2 InputHandler::JoystickCenter() { return detail::InputState().joystickCenter; }
Vector2 InputHandler::JoystickPosition() { return detail::InputState().joystickPosition; }

Vector2 InputHandler::DragVector() {
  const auto& s = detail::InputState();
  return XY(s.lastMousePosition - s.firstMousePosition);
}

// dragTime moves only while a touch is held or released, so after the release this keeps the
// length of the last touch instead of growing.
float InputHandler::DragMovementTime() {
  const auto& s = detail::InputState();
  return s.dragTime - s.mouseDownTime;
}

Vector2 InputHandler::DragVelocityPixels() {
  const float time = DragMovementTime();
  // An average over the whole touch, not the speed at release: 400 pixels in 0.25 seconds give
  // 1600 pixels per second, even if the finger slowed at the end.
  return time > 0.0f ? DragVector() / time : Vector2(0.0f);
}

Vector2 InputHandler::DragVelocityInches() { return DragVelocityPixels() / ScreenDPI(); }

float InputHandler::GetScreenDPI() const {
  const float dpi = engine::Screen::Current().dpi();
  if (dpi > 0.0f) return dpi;
  // The result is above zero on every path, which the conversions to inches rely on when they
  // divide by the DPI stored in Awake.
  return useCustomDPI && customDPI > 0.0f ? customDPI : 326.0f;
}

float InputHandler::DeadZone() const {
  // At 326 DPI the default 0.05 inches make a dead zone of 16.3 pixels.
  return distanceType == DistanceType::Pixels ? joystickDragThresholdPixels
                                              : joystickDragThresholdInches * ScreenDPI();
}

float InputHandler::MaxDistance() const {
  return distanceType == DistanceType::Pixels ? joystickMaxDistancePixels
                                              : joystickMaxDistanceInches * ScreenDPI();
}

Vector2 InputHandler::GetJoystickInput() {
  const auto& s = detail::InputState();
  const InputHandler* handler = s.instance.get();
  if (!s.isActiveJoystick || !handler) return Vector2(0.0f);
  const Vector2 v = s.joystickPosition - s.joystickCenter;
  // The dead zone is read live from the settings, while the maximum is the one captured when the
  // stick engaged. The check for zero also guards the division below.
  if (glm::length(v) <= handler->DeadZone() || handler->_currentMaxDistance <= 0.0f) return Vector2(0.0f);
  // The dead zone is not subtracted, so output does not start from zero at its edge: with a reach
  // of 163 pixels it begins just above 16.3 / 163 = 0.1, and 81.5 pixels give 0.5.
  return engine::ClampMagnitude(v / handler->_currentMaxDistance, 1.0f);
}

float InputHandler::GetHorizontal() {
  // The sum is clamped per axis, so a keyboard diagonal can reach (1, 1), which is longer than 1.
  return engine::Clamp(engine::Input::GetAxisRaw("Horizontal") + GetJoystickInput().x, -1.0f, 1.0f);
}

float InputHandler::GetVertical() {
  return engine::Clamp(engine::Input::GetAxisRaw("Vertical") + GetJoystickInput().y, -1.0f, 1.0f);
}

Vector2 InputHandler::GetInput() { return {GetHorizontal(), GetVertical()}; }
Vector3 InputHandler::Get3DInput() { return {GetHorizontal(), 0.0f, GetVertical()}; }

void InputHandler::Awake() {
  auto& s = detail::InputState();
  // A second handler leaves the shared state alone. Its _registered stays false, which keeps its
  // Update and OnGUI idle until the destruction takes effect.
  if (s.instance && s.instance.get() != this) {
    engine::Destroy(this);
    return;
  }
  _registered = true;
  s.instance = this;
  s.screenDPI = GetScreenDPI();
  s.gameCamera = engine::Camera::main();
  s.isActiveJoystick = false;
}

void InputHandler::Update() {
  if (!_registered) return;
  auto& s = detail::InputState();
  const float now = static_cast<float>(engine::Time::GameTime());
  // A touch first seen released never had its down frame: it starts and ends here, undragged.
  const bool unseenRelease = GetMouseButtonUp() && !s.touchSeen;
  if (GetMouseButtonDown() || unseenRelease) {
    const Vector3 p = GetMousePosition();
    // First and last point start equal, so the drag vector is zero until the finger moves.
    s.firstMousePosition = s.lastMousePosition = p;
    s.deltaMousePosition = Vector2(0.0f);
    s.mouseDownTime = s.dragTime = now;
    s.touchSeen = true;
    if (!unseenRelease) CalculateJoystick();
  } else if (GetMouseButton() || GetMouseButtonUp()) {
    // The release frame comes through here too, so the last stretch of movement and its time count
    // towards the swipe.
    const Vector3 p = GetMousePosition();
    s.deltaMousePosition = XY(p - s.lastMousePosition);
    s.lastMousePosition = p;
    s.dragTime = now;
    if (!GetMouseButtonUp()) CalculateJoystick();
  } else {
    s.deltaMousePosition = Vector2(0.0f);
    s.isActiveJoystick = false;
    s.touchSeen = false;
  }
  if (GetMouseButtonUp()) {
    s.isActiveDeltaScreenPositionWithRay = false;
    s.isActiveJoystick = false;
    s.touchSeen = false;
  }
  // Runs last because the velocity it tests comes from the last position and drag time written
  // above.
  DetectSwipe();
}

void InputHandler::DetectSwipe() {
  auto& s = detail::InputState();
  // Reset on every update, so a swipe can be read only until the next one.
  s.swipeDirection = GenericUtilities::SwipeDirection::None;
  if (!GetMouseButtonUp()) return;
  const bool pixels = distanceType == DistanceType::Pixels;
  const Vector2 v = pixels ? DragVelocityPixels() : DragVelocityInches();
  const float threshold = pixels ? swipeThresholdPixels : swipeThresholdInches;
  if (!(glm::length(v) > threshold)) return;
  // The larger component decides, and an exact diagonal counts as vertical: (900, -300) is Right,
  // (500, 500) is Up.
  if (std::fabs(v.x) > std::fabs(v.y))
    s.swipeDirection =
        v.x > 0.0f ? GenericUtilities::SwipeDirection::Right : GenericUtilities::SwipeDirection::Left;
  else
    s.swipeDirection =
        v.y > 0.0f ? GenericUtilities::SwipeDirection::Up : GenericUtilities::SwipeDirection::Down;
}

void InputHandler::CalculateJoystick() {
  auto& s = detail::InputState();
  const Vector2 touch = XY(GetMousePosition());
  if (!s.isActiveJoystick) {
    s.joystickCenter = touch;
    s.isActiveJoystick = true;
    // Captured once per engagement, so a changed distance setting takes effect with the next
    // press.
    _currentMaxDistance = MaxDistance();
  }
  s.joystickPosition = touch;
  const Vector2 v = s.joystickPosition - s.joystickCenter;
  // A floating centre is dragged along behind the finger. With a reach of 163 and the touch 200
  // pixels to the right, the centre moves 37 pixels and the knob stays under the finger.
  if (isFloatingJoystickCenterPoint && glm::length(v) > _currentMaxDistance)
    s.joystickCenter = s.joystickPosition - engine::Normalized(v) * _currentMaxDistance;
  // With a fixed centre the same touch leaves the knob at 163 pixels, on the rim.
  s.joystickPosition = s.joystickCenter + engine::ClampMagnitude(v, _currentMaxDistance);
}

}  // namespace Orvane::Utility::GenericUtilities
