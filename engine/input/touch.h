#pragma once
// One finger on the screen as seen in the current frame. Positions are screen pixels, y up.
#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = -1;
  Vector2 position{0.0f};
  // Movement since the previous frame; zero in the frame the touch began.
  Vector2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
