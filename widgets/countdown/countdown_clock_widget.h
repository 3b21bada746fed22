#pragma once
// A countdown shown as a fill image that empties and the whole seconds left in a text, with an
// optional colour pulse over the last seconds. Runs on the scaled game clock, late in the frame;
// hiding the object pauses the display, not the finish time.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "widgets/countdown/game_clock_countdown.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class CountdownClockWidget : public engine::Behaviour {
 public:
  enum class TimerFormat : int32_t { SecondMinDigit = 0, SecondTwoDigit = 1, SecondThreeDigit = 2 };

  engine::Ref<engine::Image> fillImage;  // fill amount = share of the duration left
  engine::Ref<engine::Text> timerText;   // whole seconds left
  TimerFormat timerFormat = TimerFormat::SecondMinDigit;
  bool useWarning = false;
  float warningDuration = 3.0f;  // the pulse runs while the time left is at or below this
  engine::Color warningColor{0.0f, 0.0f, 0.0f, 0.0f};

  engine::Event<> OnCountdownFinished;  // once, on the first frame at or after the finish time

  // Starts, or restarts, a countdown of that many seconds.
  void StartCountdown(float durationInSeconds);

  bool IsCountdownActive() const { return _countdown.IsCountdownActive(); }
  float DurationInSeconds() const { return _countdown.DurationInSeconds(); }
  float TimeLeft() const { return _countdown.TimeLeft(); }  // negative past the end
  float TimeLeftClamped() const { return _countdown.TimeLeftClamped(); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void ApplyTimeFormat(float timeLeft);
  void ApplyWarning(float timeLeft);

  engine::Color _originalFillColor;
  engine::Color _originalTextColor;
  GameClockCountdown _countdown;
  std::string _textBuffer;
};

}  // namespace Orvane::UI::Widgets
