/*
 * Forwards each call on a Tween handle to the current world's TweenEngine, which holds the state
 * and checks whether the handle is still alive. With no current engine, setters do nothing and
 * queries answer false or 0.
 */
#include "engine/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_engine.h"

namespace engine {
namespace {

// Calls f before it returns, and at most once, which is why the callers' lambdas may capture their
// arguments by reference and move from them.
template <class F>
void WithEngine(F&& f) {
  if (TweenEngine* e = TweenEngine::Current()) f(*e);
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
  WithEngine([&](TweenEngine& e) { e.SetDelay(*this, seconds); });
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  WithEngine([&](TweenEngine& e) { e.SetEase(*this, ease); });
  return *this;
}

// The name is parsed before an engine is looked up, so a misspelt one is logged even when there is
// no engine.
Tween& Tween::SetEase(std::string_view name) {
  if (const auto ease = ParseEase(name)) return SetEase(*ease);
  Log::Error("Tween::SetEase(): unknown ease '{}'", name);
  return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
  WithEngine([&](TweenEngine& e) { e.SetLoops(*this, loops, type); });
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  WithEngine([&](TweenEngine& e) { e.SetRealTime(*this, realTime); });
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // A null target becomes a null handle, which takes the tween off its old target and leaves it
  // without one.
  WithEngine([&](TweenEngine& e) { e.SetTarget(*this, target ? target->handle() : ObjectHandle{}); });
  return *this;
}

Tween& Tween::SetTarget(const Transform& target) { return SetTarget(&target.gameObject()); }

Tween& Tween::SetAutoKill(bool autoKill) {
  WithEngine([&](TweenEngine& e) { e.SetAutoKill(*this, autoKill); });
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // The engine swaps the callback into the slot, so the replaced one comes back in this parameter
  // and is destroyed with it.
  WithEngine(
      [&](TweenEngine& e) { e.SetCallback(*this, TweenEngine::Callback::Complete, std::move(callback)); });
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  WithEngine([&](TweenEngine& e) { e.SetCallback(*this, TweenEngine::Callback::Kill, std::move(callback)); });
  return *this;
}

Tween& Tween::OnStep(std::function<void()> callback) {
  WithEngine([&](TweenEngine& e) { e.SetCallback(*this, TweenEngine::Callback::Step, std::move(callback)); });
  return *this;
}

void Tween::Kill(bool complete) {
  WithEngine([&](TweenEngine& e) { e.Kill(*this, complete); });
}

void Tween::Complete() {
  WithEngine([&](TweenEngine& e) { e.Complete(*this); });
}

bool Tween::IsActive() const {
  const TweenEngine* e = TweenEngine::Current();
  return e && e->IsAlive(*this);
}

bool Tween::IsPlaying() const {
  const TweenEngine* e = TweenEngine::Current();
  return e && e->IsPlaying(*this);
}

// A dead handle also gives 0, so 0 does not prove that a live tween has no length.
float Tween::Duration(bool withLoops) const {
  const TweenEngine* e = TweenEngine::Current();
  return e ? e->Duration(*this, withLoops) : 0.0f;
}

}  // namespace engine
