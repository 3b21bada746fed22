/*
 * Queues input actions as steps and hands each to the input system once, when its frame or time
 * has come. The named methods wrap their arguments in a callback and pass through At, which
 * appends in call order. Feed scans the remaining list on each call, so steps may be queued out of
 * time order.
 */
#include "tests/support/input_script.h"

namespace engine::testing {

InputScript& InputScript::At(When when, std::function<void(InputSystem&)> action) {
  _steps.push_back({when, std::move(action)});
  return *this;
}

InputScript& InputScript::Press(When when, Vector2 p, int32_t finger) {
  return At(when, [=](InputSystem& in) { in.TouchDown(finger, p); });
}
InputScript& InputScript::Move(When when, Vector2 p, int32_t finger) {
  return At(when, [=](InputSystem& in) { in.TouchMove(finger, p); });
}
InputScript& InputScript::Release(When when, Vector2 p, int32_t finger) {
  return At(when, [=](InputSystem& in) { in.TouchUp(finger, p); });
}
InputScript& InputScript::Cancel(When when, int32_t finger) {
  return At(when, [=](InputSystem& in) { in.TouchCancel(finger); });
}
// Tap(10, p, 2) presses at frame 10 and releases at 12. With frames 0 both fall due together, and
// the press still goes first because it was queued first.
InputScript& InputScript::Tap(int64_t frame, Vector2 p, int64_t frames, int32_t finger) {
  Press(AtFrame(frame), p, finger);
  return Release(AtFrame(frame + frames), p, finger);
}
InputScript& InputScript::MouseMove(When when, Vector2 p) {
  return At(when, [=](InputSystem& in) { in.MouseMove(p); });
}
InputScript& InputScript::MouseDown(When when, int button) {
  return At(when, [=](InputSystem& in) { in.MouseButtonDown(button); });
}
InputScript& InputScript::MouseUp(When when, int button) {
  return At(when, [=](InputSystem& in) { in.MouseButtonUp(button); });
}
InputScript& InputScript::KeyDown(When when, KeyCode key) {
  return At(when, [=](InputSystem& in) { in.KeyDown(key); });
}
InputScript& InputScript::KeyUp(When when, KeyCode key) {
  return At(when, [=](InputSystem& in) { in.KeyUp(key); });
}

void InputScript::Clear() {
  _steps.clear();
  _next = 0;
}

void InputScript::Feed(InputSystem& input, int64_t frame, double unscaledTime) {
  for (size_t i = _next; i < _steps.size(); ++i) {
    Step& s = _steps[i];
    // A step whose frame was passed over is still fed later, as the test is "at or before". The
    // 1e-9 absorbs rounding in a clock summed from frame deltas.
    const bool due = s.when.frame >= 0 ? s.when.frame <= frame : s.when.time <= unscaledTime + 1e-9;
    if (s.done || !due) continue;
    s.done = true;
    s.action(input);
  }
  while (_next < _steps.size() && _steps[_next].done) ++_next;
}

}  // namespace engine::testing
