/*
 * Forwards static queries to the current world's input system, which is looked up again on every
 * call, so nothing is cached here and a change of world takes effect at once. Without a system the
 * queries fall back to false, zero or an empty touch.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace engine {

int Input::touchCount() {
  const InputSystem* in = InputSystem::Current();
  return in ? in->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* in = InputSystem::Current();
  // A missing input system takes the same path as a bad index and logs the same message. With 2
  // touches only 0 and 1 are valid, so check touchCount() first.
  if (!in || index < 0 || index >= in->touchCount()) {
    Log::Error("Input::GetTouch(): index {} out of range", index);
    return {};
  }
  return in->touches()[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
  const InputSystem* in = InputSystem::Current();
  const Vector2 p = in ? in->mousePosition() : Vector2(0.0f);
  return {p.x, p.y, 0.0f};
}
bool Input::GetKey(KeyCode key) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetKeyUp(key);
}
bool Input::anyKey() {
  const InputSystem* in = InputSystem::Current();
  return in && in->anyKey();
}
float Input::GetAxisRaw(std::string_view axis) {
  const InputSystem* in = InputSystem::Current();
  return in ? in->GetAxisRaw(axis) : 0.0f;
}

}  // namespace engine
