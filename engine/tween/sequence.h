#pragma once
// Handle of a sequence: tweens (and nested sequences) laid out on one timeline. Build it in the
// frame it is created; it starts playing the next frame and refuses new steps once running.
// A step's start values are read when the sequence first reaches it; each loop of the sequence
// puts every step back to those start values (steps rewound last to first), so overlapping
// steps on one property restore the earliest start. Callbacks fire once per loop when the
// playhead reaches them going forward. A step killed on its own (or whose target died) is
// skipped; the sequence plays on.
#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(Tween t) : Tween(t) {}

  // Adds step after everything before it.
  Sequence& Append(Tween step);
  // Adds step at the start time of the step appended last ("with").
  Sequence& Join(Tween step);
  // Adds step at an absolute time of the sequence.
  Sequence& Insert(float time, Tween step);
  // Extends the timeline by seconds of nothing.
  Sequence& AppendInterval(float seconds);
  // Runs callback at the current end of the timeline.
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);

  // The chained settings of Tween, returning the sequence.
  Sequence& SetLoops(int32_t loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetRealTime(bool realTime = true) {
    Tween::SetRealTime(realTime);
    return *this;
  }
  Sequence& SetTarget(const Object* target) {
    Tween::SetTarget(target);
    return *this;
  }
};

}  // namespace engine
