#pragma once
// Plays a touch script against real (unscaled) time: every step whose time has come goes out
// on finger 0, in file order.
#include <cstddef>

#include "app/player/screen_locator.h"
#include "app/player/touch_output.h"
#include "app/player/touch_script.h"

namespace app {

class TouchScriptPlayer {
 public:
  TouchScriptPlayer(const TouchScript& script, const ScreenLocator& locator, TouchOutput& output);

  // Sends the steps due at now (seconds since launch). A step naming an object that is not
  // active is logged with its line and skipped.
  void Step(double now);
  bool finished() const { return _next >= _script.steps().size(); }

 private:
  const TouchScript& _script;
  const ScreenLocator& _locator;
  TouchOutput& _output;
  size_t _next = 0;
};

}  // namespace app
