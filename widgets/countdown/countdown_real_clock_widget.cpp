/*
 * Counts down to a wall-clock end time, showing hours and minutes and a fill. StartCountdown only
 * stores the target; LateUpdate compares it with the current time and redraws when the whole
 * minute changes.
 */
#include "widgets/countdown/countdown_real_clock_widget.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/math/mathf.h"
#include "engine/services/wall_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {
namespace {
constexpr const char* kZeroText = "00:00";

// Integer division drops the seconds, so 119 s is 1 minute.
int64_t WholeMinutes(engine::TimeSpan span) { return span.Ticks() / engine::TimeSpan::kTicksPerMinute; }
}  // namespace

void CountdownRealClockWidget::Awake() {
  _lastCountdownTimeSpan = engine::TimeSpan::Zero();
  ResetCountdown();
}

// endTime alone decides when it finishes; timePeriod only scales the fill, so 30 minutes left of
// 60 shows 0.5.
void CountdownRealClockWidget::StartCountdown(engine::DateTime endTime, engine::TimeSpan timePeriod) {
  _isCountdownActive = true;
  _endTime = endTime;
  _timePeriod = timePeriod;
}

void CountdownRealClockWidget::ResetCountdown() {
  if (timerText) timerText->SetText(kZeroText);
  if (fillImage) fillImage->SetFillAmount(0.0f);
  _isCountdownActive = false;
}

void CountdownRealClockWidget::LateUpdate() {
  if (!_isCountdownActive) return;
  const engine::TimeSpan remaining = _endTime - engine::WallClock::Current().Now();
  if (remaining < engine::TimeSpan::Zero()) {
    // Reset comes before the event, so a listener that starts a new countdown is not switched off
    // again.
    ResetCountdown();
    OnCountdownFinished.Invoke();
    return;
  }
  // Text and fill therefore move in steps of a minute.
  if (WholeMinutes(remaining) == WholeMinutes(_lastCountdownTimeSpan)) return;
  _lastCountdownTimeSpan = remaining;
  if (fillImage) {
    // An empty period has no share to show, rather than a division by zero.
    const double share =
        _timePeriod.Ticks() > 0 ? static_cast<double>(remaining.Ticks()) / _timePeriod.Ticks() : 0.0;
    fillImage->SetFillAmount(engine::Clamp01(static_cast<float>(share)));
  }
  _textBuffer.clear();
  // Two padded digits each: 65 minutes left reads "01:05".
  fmt::format_to(std::back_inserter(_textBuffer), "{:02}:{:02}", remaining.Hours(), remaining.Minutes());
  if (timerText) timerText->SetText(_textBuffer);
}

}  // namespace Orvane::UI::Widgets
