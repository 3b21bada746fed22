#pragma once
// A countdown shown as text alone (seconds or minutes:seconds), with an optional pulse of colour
// and size over the last seconds. The text is the one on the widget's own object. Runs on the
// scaled game clock, late in the frame.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "widgets/countdown/game_clock_countdown_widget.h"

namespace engine {
class Text;
}

namespace Orvane::UI::Widgets {

class CountdownTextWidget : public GameClockCountdownWidget {
 public:
  enum class TimerFormat : int32_t {
    SecondMinDigit = 0,                // 75
    SecondTwoDigit = 1,                // 07
    SecondThreeDigit = 2,              // 007
    MinuteMinDigitSecondTwoDigit = 3,  // 1:05
    MinuteTwoDigitSecondTwoDigit = 4,  // 01:05
  };

  TimerFormat timerFormat = TimerFormat::SecondMinDigit;
  bool useWarning = false;
  float warningDuration = 3.0f;
  engine::Color warningColor{1.0f, 0.0f, 0.0f, 1.0f};
  float warningScale = 1.4f;  // the pulse's peak scale factor

  // StartCountdown, OnCountdownFinished, IsCountdownActive, DurationInSeconds, TimeLeft and
  // TimeLeftClamped: see GameClockCountdownWidget.

 protected:
  void Awake() override;
  void Refresh(float timeLeft) override;

 private:
  void ApplyTimeFormat(float timeLeft);
  void ApplyWarning(float timeLeft);

  engine::Ref<engine::Text> _text;
  engine::Color _originalColor;
  engine::Vector3 _originalScale{1.0f};
};

}  // namespace Orvane::UI::Widgets
