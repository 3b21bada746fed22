/*
 * Forwards touches under one fixed finger number, so a Press, the Moves after it and the Release
 * reach the input as a single touch.
 */
#include "app/player/input_touch_output.h"

#include "engine/input/input_system.h"

namespace app {

void InputTouchOutput::Press(engine::Vector2 position) {
  if (_input) _input->TouchDown(kFinger, position);
}

void InputTouchOutput::Move(engine::Vector2 position) {
  if (_input) _input->TouchMove(kFinger, position);
}

void InputTouchOutput::Release(engine::Vector2 position) {
  if (_input) _input->TouchUp(kFinger, position);
}

}  // namespace app
