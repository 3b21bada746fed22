#pragma once
// What CountdownClockWidget and CountdownTextWidget share: a countdown on the scaled game clock,
// stepped late in the frame, that refreshes its display with the time left and raises
// OnCountdownFinished once when the time runs out; and the formats and pulse of their texts.
// Hiding the object pauses the display, not the finish time.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace engine {
class Text;
}

namespace Orvane::UI::Widgets {

class GameClockCountdownWidget : public engine::Behaviour {
 public:
  engine::Event<> OnCountdownFinished;  // once, on the first frame at or after the finish time

  // Starts, or restarts, a countdown of that many seconds.
  void StartCountdown(float durationInSeconds);

  bool IsCountdownActive() const { return _isCountdownActive; }
  float DurationInSeconds() const { return _durationInSeconds; }
  float TimeLeft() const { return _timeLeft; }  // negative past the end
  float TimeLeftClamped() const { return _timeLeftClamped; }

 protected:
  void LateUpdate() final;
  // Shows the time left (clamped) on the widget's graphics.
  virtual void Refresh(float timeLeft) = 0;
  // The share of the duration left, 1 at the start falling to 0; 0 for a zero duration.
  float RemainingShare() const;
  // Writes the whole seconds of timeLeft (its ceiling) in format to text, unless they are the
  // number written last.
  void ApplyTimeFormat(float timeLeft, int32_t format, engine::Text* text);

 private:
  bool _isCountdownActive = false;
  float _durationInSeconds = 0.0f;
  float _timeLeft = 0.0f;
  float _timeLeftClamped = 0.0f;
  // Kept in the engine clock's double: a float finish time drifts off whole seconds in long runs.
  double _countdownFinishTime = 0.0;
  int32_t _preFormatedTotalSeconds = -1;
  std::string _textBuffer;
};

// The warning pulse: sin(frac(t) x pi), 0 on whole seconds and 1 at half seconds.
float WarningPulse(float timeLeft);

// The text of n whole seconds by a TimerFormat value: 0 plain, 1 at least two digits, 2 at least
// three, 3 "m:ss", 4 "mm:ss" (minutes never wrap into hours); any other value gives "".
void FormatCountdownSeconds(int32_t format, int32_t seconds, std::string& out);

}  // namespace Orvane::UI::Widgets
