#pragma once
// The scene renderer's label hook for the runners' numbers: a number never grows past a cap on
// the screen (the runners near the camera would draw theirs a third of the screen wide) nor
// shrinks below a readable floor, and numbers that would overlap are spread, the player's first,
// then the nearest: each later one moves up above the ones it meets, and one that finds no room
// close to its runner is left out rather than drawn over another.
#include <cstddef>
#include <vector>

#include "engine/backend/sdl/gl_ui_renderer.h"

namespace app {

class RunnerNumbers {
 public:
  static constexpr float kMaxHeight = 0.032f;  // of the screen's height
  static constexpr float kMinHeight = 0.013f;
  static constexpr float kGap = 0.004f;  // kept between two numbers, of the screen's height
  static constexpr int kMaxSteps = 5;    // moves up before a number is left out

  void operator()(std::vector<engine::SceneLabel>& labels, int width, int height);

 private:
  std::vector<size_t> _order;  // reused from frame to frame
  std::vector<engine::Rect> _placed;
};

}  // namespace app
