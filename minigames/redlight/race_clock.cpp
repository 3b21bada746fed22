/*
 * Puts the race's delayed calls on the tween engine and cancels them by handle or by target.
 * Current returns the same static instance on each call.
 */
#include "minigames/redlight/race_clock.h"

#include "engine/tween/tween_engine.h"
#include "engine/tween/tweens.h"

namespace MiniGames::RedLight::Scripts {

RaceClock* RaceClock::Current() {
  static RaceClock clock;
  return &clock;
}

TimerHandle RaceClock::After(float seconds, TimeKind kind, std::function<void()> fn,
                             const engine::Object* owner) {
  // A negative delay becomes zero.
  TimerHandle call =
      engine::Tweens::DelayedCall(seconds > 0.0f ? seconds : 0.0f, std::move(fn), kind == TimeKind::Real);
  if (owner) call.SetTarget(owner);
  return call;
}

bool RaceClock::Kill(TimerHandle& handle) {
  // The state is read before the kill, as afterwards the handle could no longer tell whether the
  // call was waiting.
  const bool pending = handle.IsActive();
  handle.Kill();
  handle = {};
  return pending;
}

void RaceClock::KillTweens(const engine::Object* target) {
  if (target) engine::Tweens::Kill(target);
}

size_t RaceClock::PendingCount() const {
  engine::TweenEngine* engine = engine::TweenEngine::Current();
  return engine ? engine->ActiveCount() : 0;
}

}  // namespace MiniGames::RedLight::Scripts
