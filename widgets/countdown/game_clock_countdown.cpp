/*
 * Keeps the state of one countdown as a fixed finish time, from which Advance works out the time
 * left afresh, so frame steps add no rounding error. In each frame Advance has to come before
 * FinishIfOver and RemainingShare, which read the value it stored.
 */
#include "widgets/countdown/game_clock_countdown.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace Orvane::UI::Widgets {

void GameClockCountdown::Start(float durationInSeconds) {
  _timeLeft = _timeLeftClamped = _durationInSeconds = durationInSeconds;
  _isCountdownActive = true;
  _preFormatedTotalSeconds = -1;
  _countdownFinishTime = engine::Time::GameTime() + static_cast<double>(durationInSeconds);
}

// There is no check for an active countdown here: called after the end, it lets _timeLeft go
// further below zero while the clamped value stays at 0.
void GameClockCountdown::Advance() {
  _timeLeft = static_cast<float>(_countdownFinishTime - engine::Time::GameTime());
  _timeLeftClamped = std::max(_timeLeft, 0.0f);
}

float GameClockCountdown::RemainingShare() const {
  // A zero (or negative) duration has nothing left to show, rather than 0/0.
  if (!(_durationInSeconds > 0.0f)) return 0.0f;
  return engine::Clamp01(_timeLeft / _durationInSeconds);
}

bool GameClockCountdown::FinishIfOver() {
  // Tests the time stored by the last Advance, not the clock. Clearing the flag below is what
  // makes a second call return false.
  if (!_isCountdownActive || _timeLeft > 0.0f) return false;
  _isCountdownActive = false;
  return true;
}

bool GameClockCountdown::NextShownSeconds(float timeLeft, int32_t& seconds) {
  // Rounding up shows 3 for 2.1 s left, and 0 only once the time is out.
  seconds = engine::CeilToInt(timeLeft);
  if (seconds == _preFormatedTotalSeconds) return false;
  _preFormatedTotalSeconds = seconds;
  return true;
}

float WarningPulse(float timeLeft) {
  const float frac = timeLeft - std::trunc(timeLeft);
  return std::sin(frac * 3.14159265358979f);
}

void FormatCountdownSeconds(int32_t format, int32_t seconds, std::string& out) {
  out.clear();
  const int32_t minutes = seconds / 60, rest = seconds % 60;
  auto to = std::back_inserter(out);
  switch (format) {
    case 0: fmt::format_to(to, "{}", seconds); break;
    case 1: fmt::format_to(to, "{:02}", seconds); break;
    case 2: fmt::format_to(to, "{:03}", seconds); break;
    case 3: fmt::format_to(to, "{}:{:02}", minutes, rest); break;
    case 4: fmt::format_to(to, "{:02}:{:02}", minutes, rest); break;
    default: break;
  }
}

}  // namespace Orvane::UI::Widgets
