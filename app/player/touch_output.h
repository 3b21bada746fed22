#pragma once
// Where the player's scripted and autopilot touches go: finger 0, in screen pixels with y up.
#include "engine/math/vector.h"

namespace app {

class TouchOutput {
 public:
  virtual ~TouchOutput() = default;
  virtual void Press(engine::Vector2 position) = 0;
  virtual void Move(engine::Vector2 position) = 0;
  virtual void Release(engine::Vector2 position) = 0;
};

}  // namespace app
