#pragma once
// Runs the authored main scene without a window, optionally with an autopilot that presses
// the buttons of each screen, and prints what happens frame by frame.
#include <string>

namespace app {

struct HeadlessOptions {
  int frames = 36000;
  unsigned seed = 1;
  bool autoplay = false;
  std::string dataDir;  // empty: preferences in memory only
  std::string assets;   // empty: the default resources root
};

// Returns the exit code.
int RunHeadless(const HeadlessOptions& options);

}  // namespace app
