/*
 * Turns the chained building calls of Sequence into TweenEngine::AddStep() calls on the current
 * engine. The handle itself stores no steps; the engine keeps the timeline and decides whether a
 * step is accepted.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tween_engine.h"

namespace engine {
namespace {

// Without a current engine the step or callback is dropped. The time counts only for Insert,
// InsertCallback and Interval.
void Add(Sequence& s, TweenEngine::Place where, float time, Tween step, std::function<void()> callback) {
  if (TweenEngine* e = TweenEngine::Current()) e->AddStep(s, where, time, step, std::move(callback));
}

}  // namespace

Sequence& Sequence::Append(Tween step) {
  Add(*this, TweenEngine::Place::Append, 0.0f, step, {});
  return *this;
}

Sequence& Sequence::Join(Tween step) {
  Add(*this, TweenEngine::Place::Join, 0.0f, step, {});
  return *this;
}

Sequence& Sequence::Insert(float time, Tween step) {
  Add(*this, TweenEngine::Place::Insert, time, step, {});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The length of the gap travels in the time argument.
  Add(*this, TweenEngine::Place::Interval, seconds, {}, {});
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  Add(*this, TweenEngine::Place::Callback, 0.0f, {}, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  Add(*this, TweenEngine::Place::InsertCallback, time, {}, std::move(callback));
  return *this;
}

}  // namespace engine
