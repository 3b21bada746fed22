/*
 * Draws the countdown that GameClockCountdownWidget runs: Refresh passes the time left on to the
 * fill, the text and the warning colours. Awake must have captured the original colours first,
 * since the warning blends from them.
 */
#include "widgets/countdown/countdown_clock_widget.h"

#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {

void CountdownClockWidget::Awake() {
  if (fillImage) {
    _originalFillColor = fillImage->color();
    fillImage->SetFillAmount(0.0f);
  }
  if (timerText) _originalTextColor = timerText->color();
  // Shows zero time until the first Refresh.
  ApplyTimeFormat(0.0f);
}

void CountdownClockWidget::Refresh(float timeLeft) {
  if (fillImage) fillImage->SetFillAmount(RemainingShare());
  ApplyTimeFormat(timeLeft);
  ApplyWarning(timeLeft);
}

void CountdownClockWidget::ApplyTimeFormat(float timeLeft) {
  // The clock has the three plain formats only; the text widget's minute formats read as unknown.
  const auto format = static_cast<int32_t>(timerFormat);
  GameClockCountdownWidget::ApplyTimeFormat(timeLeft, format <= 2 ? format : -1, timerText.get());
}

void CountdownClockWidget::ApplyWarning(float timeLeft) {
  if (!useWarning) return;
  // Starting from the originals means that a Refresh above warningDuration, such as after a
  // restart, also clears a leftover warning colour.
  engine::Color text = _originalTextColor, fill = _originalFillColor;
  if (timeLeft <= warningDuration) {
    // Tested apart from the pulse, so the last colour does not depend on where the pulse stands at
    // zero.
    if (engine::Approximately(timeLeft, 0.0f)) {
      text = fill = warningColor;  // it ends in the warning colour
    } else {
      const float p = WarningPulse(timeLeft);
      text = engine::Lerp(_originalTextColor, warningColor, p);
      fill = engine::Lerp(_originalFillColor, warningColor, p);
    }
  }
  if (timerText) timerText->SetColor(text);
  if (fillImage) fillImage->SetColor(fill);
}

}  // namespace Orvane::UI::Widgets
