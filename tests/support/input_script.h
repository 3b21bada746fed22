#pragma once
// Scripted input for tests: touches, mouse and keys fed to the world's input system at given
// frames (the frame counter of the frame that should see them) or unscaled times (the first
// frame whose unscaled time reaches them). Events due together are fed in the order given.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/input_system.h"

namespace engine::testing {

struct When {
  int64_t frame = -1;
  double time = -1.0;
};
inline When AtFrame(int64_t frame) { return {frame, -1.0}; }
inline When AtTime(double seconds) { return {-1, seconds}; }

class InputScript : public InputSource {
 public:
  InputScript& Press(When when, Vector2 position, int32_t finger = 0);
  InputScript& Move(When when, Vector2 position, int32_t finger = 0);
  InputScript& Release(When when, Vector2 position, int32_t finger = 0);
  InputScript& Cancel(When when, int32_t finger = 0);
  // Press, then release after frames frames at the same point.
  InputScript& Tap(int64_t frame, Vector2 position, int64_t frames = 1, int32_t finger = 0);
  InputScript& MouseMove(When when, Vector2 position);
  InputScript& MouseDown(When when, int button = 0);
  InputScript& MouseUp(When when, int button = 0);
  InputScript& KeyDown(When when, KeyCode key);
  InputScript& KeyUp(When when, KeyCode key);
  // Any other raw feed.
  InputScript& At(When when, std::function<void(InputSystem&)> action);

  bool finished() const { return _next == _steps.size(); }
  void Clear();
  void Feed(InputSystem& input, int64_t frame, double unscaledTime) override;

 private:
  struct Step {
    When when;
    std::function<void(InputSystem&)> action;
    bool done = false;
  };
  std::vector<Step> _steps;
  size_t _next = 0;  // steps before this one are all done
};

}  // namespace engine::testing
