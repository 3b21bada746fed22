#pragma once
// A countdown to a moment of the local wall clock (the next reward, say), shown as "hh:mm" and a
// fill image with the share of a period that is left. The display changes only when the whole
// number of minutes left changes, so with less than a minute left it keeps "00:00" until the end.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/time_span.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class CountdownRealClockWidget : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> fillImage;  // time left / TimePeriod
  engine::Ref<engine::Text> timerText;   // hours (0..23) and minutes left

  engine::Event<> OnCountdownFinished;  // once, when the end time has passed

  // Counts down to endTime (local wall clock); the fill shows what is left of timePeriod.
  void StartCountdown(engine::DateTime endTime, engine::TimeSpan timePeriod);

  bool IsCountdownActive() const { return _isCountdownActive; }
  engine::DateTime EndTime() const { return _endTime; }
  engine::TimeSpan TimePeriod() const { return _timePeriod; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void ResetCountdown();

  bool _isCountdownActive = false;
  engine::DateTime _endTime;
  engine::TimeSpan _timePeriod;
  engine::TimeSpan _lastCountdownTimeSpan;
  std::string _textBuffer;
};

}  // namespace Orvane::UI::Widgets
