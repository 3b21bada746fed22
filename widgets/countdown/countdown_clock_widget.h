#pragma once
// A countdown shown as a fill image that empties and the whole seconds left in a text, with an
// optional colour pulse over the last seconds. Runs on the scaled game clock, late in the frame;
// hiding the object pauses the display, not the finish time.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "widgets/countdown/game_clock_countdown_widget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class CountdownClockWidget : public GameClockCountdownWidget {
 public:
  enum class TimerFormat : int32_t { SecondMinDigit = 0, SecondTwoDigit = 1, SecondThreeDigit = 2 };

  engine::Ref<engine::Image> fillImage;  // fill amount = share of the duration left
  engine::Ref<engine::Text> timerText;   // whole seconds left
  TimerFormat timerFormat = TimerFormat::SecondMinDigit;
  bool useWarning = false;
  float warningDuration = 3.0f;  // the pulse runs while the time left is at or below this
  engine::Color warningColor{0.0f, 0.0f, 0.0f, 0.0f};

  // StartCountdown, OnCountdownFinished, IsCountdownActive, DurationInSeconds, TimeLeft and
  // TimeLeftClamped: see GameClockCountdownWidget.

 protected:
  void Awake() override;
  void Refresh(float timeLeft) override;

 private:
  void ApplyTimeFormat(float timeLeft);
  void ApplyWarning(float timeLeft);

  engine::Color _originalFillColor;
  engine::Color _originalTextColor;
};

}  // namespace Orvane::UI::Widgets
