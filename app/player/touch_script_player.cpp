/*
 * Sends script steps to the touch output as their times arrive. Step() moves one index forward
 * through the script and works out the place at the moment of sending.
 */
#include "app/player/touch_script_player.h"

#include "engine/core/log.h"

namespace app {

// The three arguments are held by reference, so they must outlive the player.
TouchScriptPlayer::TouchScriptPlayer(const TouchScript& script, const ScreenLocator& locator,
                                     TouchOutput& output)
    : _script(script), _locator(locator), _output(output) {}

void TouchScriptPlayer::Step(double now) {
  const auto& steps = _script.steps();
  // Relies on the parser's order by time to stop at the first step not yet due. Steps at 1.0, 1.5
  // and 2.5 with now at 2.0 send two in one call.
  while (_next < steps.size() && steps[_next].seconds <= now) {
    // The index moves before the lookup, so a step with a missing object is not tried again.
    const TouchScriptStep& step = steps[_next++];
    engine::Vector2 at = _locator.ScreenCentre();
    if (step.place == TouchScriptStep::Place::Point) {
      at = step.point;
    } else if (step.place == TouchScriptStep::Place::Named) {
      const auto found = _locator.ObjectCentre(step.name);
      if (!found) {
        engine::Log::Warning("TouchScriptPlayer: line {}: no active object named {} at {}s; {} skipped",
                             step.line, engine::ShortName(step.name), now, ToString(step.action));
        continue;
      }
      at = *found;
    }
    switch (step.action) {
      case TouchScriptStep::Action::Press: _output.Press(at); break;
      case TouchScriptStep::Action::Move: _output.Move(at); break;
      case TouchScriptStep::Action::Release: _output.Release(at); break;
    }
  }
}

}  // namespace app
