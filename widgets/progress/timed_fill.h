#pragma once
// The timed fill both progress bars share: a target, the direction towards it and the step that
// moves a displayed fill there at a fixed speed on the scaled game clock.
#include <cstdint>

#include "engine/core/event.h"

namespace Orvane::UI::Widgets {

class TimedFill {
 public:
  float target() const { return _timedFillTargetAmount; }
  void SetTarget(float target) { _timedFillTargetAmount = target; }

  enum class Start {
    None,     // fillAmount is approximately the displayed fill: nothing changes
    Instant,  // show the target now, no event (no timed fill, or instant)
    Arrived,  // a timed fill without a usable speed: show the target now and report the arrival
    Timed,    // the frame step moves towards the target
  };
  // What SetFill(fillAmount, instant) does; keeps the clamped target unless None.
  Start Set(float fillAmount, float displayed, bool timed, float speed, bool instant);
  // One frame of the timed fill from the displayed value; false when there is nothing to move.
  bool Next(float displayed, float speed, float deltaTime, float& next) const;
  // True while a timed fill has not arrived.
  bool Moving(float displayed) const;

  // SetFill of a bar: show(value) displays a value, finished is the bar's arrival event.
  template <class Show>
  void SetFill(float fillAmount, bool instant, float displayed, bool timed, float speed, Show&& show,
               engine::Event<>& finished) {
    const Start start = Set(fillAmount, displayed, timed, speed, instant);
    if (start == Start::Instant || start == Start::Arrived) show(_timedFillTargetAmount);
    if (start == Start::Arrived) finished.Invoke();
  }
  // The frame step of a bar: moves, displays and reports the arrival once.
  template <class Read, class Show>
  void Step(bool timed, float speed, float deltaTime, Read&& displayed, Show&& show,
            engine::Event<>& finished) {
    float next = 0.0f;
    if (!timed || !Next(displayed(), speed, deltaTime, next)) return;
    show(next);
    if (!Moving(displayed())) finished.Invoke();
  }

 private:
  float _timedFillTargetAmount = 0.0f;
  int32_t _timedFillDirectionSign = 1;
};

}  // namespace Orvane::UI::Widgets
