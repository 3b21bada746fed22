#pragma once
// Something that feeds raw input at the start of each frame, before the frame's state is built
// (scripted input in tests and tools; a live backend pushes its events directly instead).
#include <cstdint>

namespace engine {

class InputSystem;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Pushes the raw events due in this frame. frame is the frame counter of the frame being
  // built, unscaledTime its unscaled clock.
  virtual void Feed(InputSystem& input, int64_t frame, double unscaledTime) = 0;
};

}  // namespace engine
