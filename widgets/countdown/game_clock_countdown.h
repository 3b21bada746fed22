#pragma once
// The game-clock bookkeeping that CountdownClockWidget and CountdownTextWidget share: the finish
// time, the time left and the last whole-second value written, and the formats and pulse of
// their texts.
#include <cstdint>
#include <string>

namespace Orvane::UI::Widgets {

class GameClockCountdown {
 public:
  bool IsCountdownActive() const { return _isCountdownActive; }
  float DurationInSeconds() const { return _durationInSeconds; }
  float TimeLeft() const { return _timeLeft; }
  float TimeLeftClamped() const { return _timeLeftClamped; }

  // Starts (or restarts) a countdown of duration seconds from the game clock's now.
  void Start(float durationInSeconds);
  // Time left at the game clock's now, while active.
  void Advance();
  // The share of the duration left, 1 at the start falling to 0; 0 for a zero duration.
  float RemainingShare() const;
  // Ends the countdown once the time is out; true on that call only.
  bool FinishIfOver();
  // The whole seconds shown for timeLeft (its ceiling); false when that number was written last.
  bool NextShownSeconds(float timeLeft, int32_t& seconds);

 private:
  bool _isCountdownActive = false;
  float _durationInSeconds = 0.0f;
  float _timeLeft = 0.0f;
  float _timeLeftClamped = 0.0f;
  // Kept in the engine clock's double: a float finish time drifts off whole seconds in long runs.
  double _countdownFinishTime = 0.0;
  int32_t _preFormatedTotalSeconds = -1;
};

// The warning pulse: sin(frac(t) x pi), 0 on whole seconds and 1 at half seconds.
float WarningPulse(float timeLeft);

// The text of n whole seconds by a TimerFormat value: 0 plain, 1 at least two digits, 2 at least
// three, 3 "m:ss", 4 "mm:ss" (minutes never wrap into hours); any other value gives "".
void FormatCountdownSeconds(int32_t format, int32_t seconds, std::string& out);

}  // namespace Orvane::UI::Widgets
