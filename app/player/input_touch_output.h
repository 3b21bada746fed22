#pragma once
// Sends the player's scripted and autopilot touches to the engine's input as finger 0.
#include "app/player/touch_output.h"

namespace engine {
class InputSystem;
}

namespace app {

class InputTouchOutput : public TouchOutput {
 public:
  static constexpr int kFinger = 0;

  // Null input: touches are dropped (a world without input).
  void SetInput(engine::InputSystem* input) { _input = input; }
  void Press(engine::Vector2 position) override;
  void Move(engine::Vector2 position) override;
  void Release(engine::Vector2 position) override;

 private:
  engine::InputSystem* _input = nullptr;
};

}  // namespace app
