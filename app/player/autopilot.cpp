#include "app/player/autopilot.h"

#include "engine/core/random.h"

namespace app {

using Screen = AutopilotView::Screen;

Autopilot::Autopilot(const AutopilotView& view, TouchOutput& output, double skill, double reaction)
    : _view(view), _output(output), _skill(skill), _reaction(reaction) {}

void Autopilot::Step(double now) {
  if (_tapDown) {
    // A button clicks on release over itself: the release follows its press by one frame.
    _output.Release(_tapAt);
    _tapDown = false;
    return;
  }
  const Screen screen = _view.screen();
  if (screen != _screen) {
    _screen = screen;
    _screenSince = now;
    _lastTap = -1e9;
    _wasSafe = false;
    _holdThrough = false;
  }
  if (const std::optional<engine::Vector2> close = _view.OpenAdClose()) {
    StopHold();
    TapAt(*close, now);
    return;
  }
  if (screen != Screen::Race) StopHold();
  switch (screen) {
    case Screen::Menu: Tap("StartButton", now); break;
    case Screen::Race: StepRace(now); break;
    case Screen::Won:
      if (now - _screenSince >= kResultDelay) Tap("DoneButton", now);
      break;
    case Screen::Lost:
      if (now - _screenSince >= kResultDelay) Tap("RetryButton", now);
      break;
    case Screen::Other: break;
  }
}

void Autopilot::Tap(std::string_view button, double now) {
  if (now - _lastTap < kRetryPress) return;
  if (const std::optional<engine::Vector2> at = _view.ObjectCentre(button)) TapAt(*at, now);
}

void Autopilot::TapAt(engine::Vector2 at, double now) {
  if (now - _lastTap < kRetryPress) return;
  _lastTap = now;
  _tapAt = at;
  _output.Press(_tapAt);
  _tapDown = true;
}

void Autopilot::StepRace(double now) {
  const bool safe = _view.SafeToRun();
  if (safe) {
    _holdThrough = false;
    StartHold();
  } else {
    if (_wasSafe) {
      // The doll starts turning: one roll per turn, and only when the skill leaves room to fail
      // (a perfect autopilot draws nothing, so it does not shift the game's random sequence).
      _holdThrough = _skill < 1.0 && engine::Random::Value() >= _skill;
      _warnedAt = now;
    }
    if (!_holdThrough && now - _warnedAt >= _reaction) StopHold();
  }
  _wasSafe = safe;
}

void Autopilot::StartHold() {
  if (_holding) return;
  _holding = true;
  _output.Press(_view.ScreenCentre());
}

void Autopilot::StopHold() {
  if (!_holding) return;
  _holding = false;
  _output.Release(_view.ScreenCentre());
}

}  // namespace app
