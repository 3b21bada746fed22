#pragma once
// Delayed calls and small vector tweens of the race, stepped by the world at the points of the
// frame order: scaled calls resume with the routines (after the frame step hooks), real-time
// calls and tweens with the tween step. Every call and tween may name an owner: it dies with it.
// Handles are safe to kill after the call fired. Storage is reused, so a race in steady state
// allocates only for callables that do not fit std::function's small buffer.
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/math/vector.h"

namespace engine {
class World;
}

namespace MiniGames::RedLight::Scripts {

enum class TimeKind { Scaled, Real };

struct TimerHandle {
  uint64_t id = 0;
  bool IsNull() const { return id == 0; }
};

class RaceClock : public engine::WorldSystem {
 public:
  // The world's race clock, added on the first call; call it before the world steps.
  static RaceClock& Install(engine::World& world);
  // The current world's race clock; null when none was installed.
  static RaceClock* Current();

  // Runs fn after seconds of the given clock, unless owner (optional) is destroyed first.
  TimerHandle After(float seconds, TimeKind kind, std::function<void()> fn, const engine::Object* owner);
  // Moves a value from `from` to `to` over duration (scaled time, OutQuad), writing it with set
  // each step; dies with target. A zero duration writes `to` at the next step.
  TimerHandle Tween(float duration, engine::Vector3 from, engine::Vector3 to,
                    std::function<void(engine::Vector3)> set, const engine::Object* target);
  // Cancels a pending call or tween without running it; false when it is no longer pending.
  bool Kill(TimerHandle& handle);
  // Cancels every tween of target (not its delayed calls).
  void KillTweens(const engine::Object* target);
  bool IsPending(TimerHandle handle) const;
  // Live calls and tweens (leak checks).
  size_t PendingCount() const;

  void AfterUpdate() override;
  void StepTweens() override;

 private:
  struct Entry {
    uint64_t id = 0;
    engine::ObjectHandle owner;
    bool hasOwner = false;
    bool isTween = false;
    TimeKind kind = TimeKind::Real;
    double start = 0.0;
    double due = 0.0;
    std::function<void()> fn;
    engine::Vector3 from{0.0f}, to{0.0f};
    std::function<void(engine::Vector3)> set;
  };

  double Now(TimeKind kind) const;
  uint64_t Push(Entry&& e);
  void Run(TimeKind kind, bool tweens);
  void Compact();

  std::deque<Entry> _entries;  // references stay valid while callbacks add entries
  uint64_t _nextId = 0;
  engine::World* _world = nullptr;
  int _running = 0;
  bool _dirty = false;
};

}  // namespace MiniGames::RedLight::Scripts
