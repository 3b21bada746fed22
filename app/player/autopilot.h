#pragma once
// Plays the game without a person: presses start, holds on green, lets go when the doll starts
// turning (the warning before red), and on a result screen presses done or retry after one
// second, race after race. An ad that holds the game is closed first.
// The skill model, two numbers:
// - skill P: at each warning the autopilot notices it with probability P (one draw of the
//   game's seeded generator per warning, none when P is 1); when it does not, it keeps holding
//   through that red light and is caught.
// - reaction R: when it notices, it lets go R real seconds after the warning began. The runner
//   is caught when it is still held as the light turns red, half a second after the warning, so
//   a reaction of 0.5 s or more is always too late; below that it is always in time.
#include <optional>
#include <string_view>

#include "app/player/screen_locator.h"
#include "app/player/touch_output.h"
#include "engine/math/vector.h"

namespace app {

// What the autopilot sees of the game; the player binds it to the live game.
class AutopilotView : public ScreenLocator {
 public:
  enum class Screen { Other, Menu, Race, Won, Lost };

  virtual Screen screen() const = 0;
  // The light is green and the doll still faces away: moving is safe.
  virtual bool SafeToRun() const = 0;
  // The close button of a full-screen ad that holds the game (the SDK's dummy ad views); none
  // while no such ad is up.
  virtual std::optional<engine::Vector2> OpenAdClose() const { return std::nullopt; }
};

class Autopilot {
 public:
  static constexpr double kResultDelay = 1.0;  // seconds on a result screen before pressing
  static constexpr double kRetryPress = 2.0;   // a press that changed nothing is tried again

  // skill: chance in [0, 1] of noticing each warning; reaction: seconds from the warning to
  // letting go (0 or more).
  Autopilot(const AutopilotView& view, TouchOutput& output, double skill = 1.0, double reaction = 0.0);

  // One decision per frame, before the frame's input is read; now is real seconds since launch.
  void Step(double now);
  bool holding() const { return _holding; }

 private:
  void Tap(std::string_view button, double now);
  void TapAt(engine::Vector2 at, double now);
  void StartHold();
  void StopHold();
  void StepRace(double now);

  const AutopilotView& _view;
  TouchOutput& _output;
  double _skill;
  double _reaction;
  AutopilotView::Screen _screen = AutopilotView::Screen::Other;
  double _screenSince = 0.0;
  double _lastTap = -1e9;
  bool _tapDown = false;  // a tap's press went out last frame; its release goes now
  engine::Vector2 _tapAt{};
  bool _holding = false;
  bool _wasSafe = false;
  bool _holdThrough = false;  // the roll for the current turn said: keep running
  double _warnedAt = 0.0;     // when the current warning began
};

}  // namespace app
