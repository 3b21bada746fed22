#pragma once
// A countdown shown as text alone (seconds or minutes:seconds), with an optional pulse of colour
// and size over the last seconds. The text is the one on the widget's own object. Runs on the
// scaled game clock, late in the frame.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "widgets/countdown/game_clock_countdown.h"

namespace engine {
class Text;
}

namespace Orvane::UI::Widgets {

class CountdownTextWidget : public engine::Behaviour {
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

  engine::Event<> OnCountdownFinished;

  void StartCountdown(float durationInSeconds);

  bool IsCountdownActive() const { return _countdown.IsCountdownActive(); }
  float DurationInSeconds() const { return _countdown.DurationInSeconds(); }
  float TimeLeft() const { return _countdown.TimeLeft(); }
  float TimeLeftClamped() const { return _countdown.TimeLeftClamped(); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void ApplyTimeFormat(float timeLeft);
  void ApplyWarning(float timeLeft);

  engine::Ref<engine::Text> _text;
  engine::Color _originalColor;
  engine::Vector3 _originalScale{1.0f};
  GameClockCountdown _countdown;
  std::string _textBuffer;
};

}  // namespace Orvane::UI::Widgets
