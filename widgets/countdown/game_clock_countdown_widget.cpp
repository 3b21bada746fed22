/*
 * Runs a countdown from start to finish event. StartCountdown only sets the state; the next
 * LateUpdate works out the time left, passes it to the derived class's Refresh and then checks for
 * the end. Derived classes call back into ApplyTimeFormat and RemainingShare from there.
 */
#include "widgets/countdown/game_clock_countdown_widget.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {

// Restarting a running countdown replaces it without raising OnCountdownFinished for the old one.
// A duration of zero still gets one refresh and the event, on the next LateUpdate.
void GameClockCountdownWidget::StartCountdown(float durationInSeconds) {
  _timeLeft = _timeLeftClamped = _durationInSeconds = durationInSeconds;
  _isCountdownActive = true;
  _preFormatedTotalSeconds = -1;  // the next refresh always rewrites the text
  _countdownFinishTime = engine::Time::GameTime() + static_cast<double>(durationInSeconds);
}

void GameClockCountdownWidget::LateUpdate() {
  if (!_isCountdownActive) return;
  _timeLeft = static_cast<float>(_countdownFinishTime - engine::Time::GameTime());
  _timeLeftClamped = std::max(_timeLeft, 0.0f);
  // Refreshing before the end check lets the last frame show zero.
  Refresh(_timeLeftClamped);
  if (_timeLeft > 0.0f) return;
  // Cleared before the event, so that a listener may call StartCountdown and the new countdown
  // stays active.
  _isCountdownActive = false;
  OnCountdownFinished.Invoke();
}

float GameClockCountdownWidget::RemainingShare() const {
  // A zero (or negative) duration has nothing left to show, rather than 0/0.
  if (!(_durationInSeconds > 0.0f)) return 0.0f;
  return engine::Clamp01(_timeLeft / _durationInSeconds);
}

void GameClockCountdownWidget::ApplyTimeFormat(float timeLeft, int32_t format, engine::Text* text) {
  const int32_t seconds = engine::CeilToInt(timeLeft);
  // Skips formatting and SetText on the many frames within the same second.
  if (seconds == _preFormatedTotalSeconds) return;
  _preFormatedTotalSeconds = seconds;
  FormatCountdownSeconds(format, seconds, _textBuffer);
  if (text) text->SetText(_textBuffer);
}

float WarningPulse(float timeLeft) {
  const float frac = timeLeft - std::trunc(timeLeft);
  return std::sin(frac * 3.14159265358979f);
}

void FormatCountdownSeconds(int32_t format, int32_t seconds, std::string& out) {
  out.clear();
  // 75 s splits into 1 and 15, giving "1:15" in format 3 and "01:15" in format 4; 3675 s gives
  // "61:15" in both.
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
