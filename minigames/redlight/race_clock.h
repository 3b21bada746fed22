#pragma once
// The race's delayed calls on the engine's tween engine: real-time calls (the light cycle, the
// bots' reactions) and scaled-time ones (the death sequences, the search), each bound to an
// owner it dies with. Handles are safe to kill after the call fired.
#include <cstddef>
#include <functional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace MiniGames::RedLight::Scripts {

enum class TimeKind { Scaled, Real };

using TimerHandle = engine::Tween;

class RaceClock {
 public:
  // The clock; it acts on the current world's tween engine.
  static RaceClock* Current();

  // Runs fn after seconds of the given clock, unless owner (optional) is destroyed first.
  TimerHandle After(float seconds, TimeKind kind, std::function<void()> fn, const engine::Object* owner);
  // Cancels a pending call without running it; false when it is no longer pending.
  bool Kill(TimerHandle& handle);
  // Cancels every tween and call whose target is target.
  void KillTweens(const engine::Object* target);
  bool IsPending(TimerHandle handle) const { return handle.IsActive(); }
  // Live tweens and calls of the world (leak checks).
  size_t PendingCount() const;
};

}  // namespace MiniGames::RedLight::Scripts
