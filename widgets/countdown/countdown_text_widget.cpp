/*
 * Draws the time left into the Text on the widget's own object and, near the end, pulses its
 * colour and size around the values recorded in Awake.
 */
#include "widgets/countdown/countdown_text_widget.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {

void CountdownTextWidget::Awake() {
  _text = GetComponent<engine::Text>();
  if (_text) _originalColor = _text->color();
  _originalScale = transform().localScale();
  // Shows zero until a countdown starts; StartCountdown clears the remembered number, so the first
  // refresh writes again.
  ApplyTimeFormat(0.0f);
}

void CountdownTextWidget::Refresh(float timeLeft) {
  ApplyTimeFormat(timeLeft);
  ApplyWarning(timeLeft);
}

void CountdownTextWidget::ApplyTimeFormat(float timeLeft) {
  GameClockCountdownWidget::ApplyTimeFormat(timeLeft, static_cast<int32_t>(timerFormat), _text.get());
}

void CountdownTextWidget::ApplyWarning(float timeLeft) {
  if (!useWarning) return;
  // Also undoes a warning left by an earlier countdown when a longer one starts.
  if (timeLeft > warningDuration) {
    transform().SetLocalScale(_originalScale);
    if (_text) _text->SetColor(_originalColor);
    return;
  }
  const float p = WarningPulse(timeLeft);
  // With warningScale 1.4, 2.5 s left gives a pulse of 1 and 1.4 times the size; 2.0 s gives 0 and
  // the original size. At zero the size is therefore back to normal, while the colour stays at
  // warningColor.
  transform().SetLocalScale(_originalScale +
                            (_originalScale * warningScale - _originalScale) * engine::Clamp01(p));
  if (_text)
    _text->SetColor(engine::Approximately(timeLeft, 0.0f) ? warningColor
                                                          : engine::Lerp(_originalColor, warningColor, p));
}

}  // namespace Orvane::UI::Widgets
