#include "minigames/redlight/race_clock.h"

#include <algorithm>

#include "engine/core/world.h"

namespace MiniGames::RedLight::Scripts {

using engine::Object;
using engine::Vector3;

RaceClock& RaceClock::Install(engine::World& world) {
  if (RaceClock* existing = world.GetSystem<RaceClock>()) return *existing;
  RaceClock& clock = world.AddSystem<RaceClock>();
  clock._world = &world;
  return clock;
}

RaceClock* RaceClock::Current() {
  engine::World* world = engine::World::Current();
  return world ? world->GetSystem<RaceClock>() : nullptr;
}

double RaceClock::Now(TimeKind kind) const {
  auto& clock = _world->clock();
  return kind == TimeKind::Real ? clock.unscaledTime() : clock.time();
}

uint64_t RaceClock::Push(Entry&& e) {
  e.id = ++_nextId;
  _entries.push_back(std::move(e));
  return _nextId;
}

TimerHandle RaceClock::After(float seconds, TimeKind kind, std::function<void()> fn, const Object* owner) {
  Entry e;
  e.kind = kind;
  e.start = Now(kind);
  e.due = e.start + std::max(0.0f, seconds);
  e.fn = std::move(fn);
  e.hasOwner = owner != nullptr;
  if (owner) e.owner = owner->handle();
  return {Push(std::move(e))};
}

TimerHandle RaceClock::Tween(float duration, Vector3 from, Vector3 to, std::function<void(Vector3)> set,
                             const Object* target) {
  Entry e;
  e.isTween = true;
  e.kind = TimeKind::Scaled;
  e.start = Now(TimeKind::Scaled);
  e.due = e.start + std::max(0.0f, duration);
  e.from = from;
  e.to = to;
  e.set = std::move(set);
  e.hasOwner = target != nullptr;
  if (target) e.owner = target->handle();
  return {Push(std::move(e))};
}

bool RaceClock::Kill(TimerHandle& handle) {
  const uint64_t id = handle.id;
  handle = {};
  if (id == 0) return false;
  for (auto& e : _entries)
    if (e.id == id) {
      e.id = 0;
      _dirty = true;
      Compact();
      return true;
    }
  return false;
}

void RaceClock::KillTweens(const Object* target) {
  if (!target) return;
  for (auto& e : _entries)
    if (e.id != 0 && e.isTween && e.hasOwner && e.owner == target->handle()) {
      e.id = 0;
      _dirty = true;
    }
  Compact();
}

bool RaceClock::IsPending(TimerHandle handle) const {
  if (handle.id == 0) return false;
  for (const auto& e : _entries)
    if (e.id == handle.id) return !e.hasOwner || Object::IsAlive(e.owner);
  return false;
}

size_t RaceClock::PendingCount() const {
  size_t n = 0;
  for (const auto& e : _entries)
    if (e.id != 0 && (!e.hasOwner || Object::IsAlive(e.owner))) ++n;
  return n;
}

void RaceClock::AfterUpdate() { Run(TimeKind::Scaled, false); }

void RaceClock::StepTweens() {
  Run(TimeKind::Real, false);
  Run(TimeKind::Scaled, true);
}

void RaceClock::Run(TimeKind kind, bool tweens) {
  ++_running;
  const double now = Now(kind);
  const size_t count = _entries.size();  // calls added while running wait for the next step
  for (size_t i = 0; i < count; ++i) {
    Entry& e = _entries[i];
    if (e.id == 0 || e.kind != kind || e.isTween != tweens) continue;
    if (e.hasOwner && !Object::IsAlive(e.owner)) {
      e.id = 0;
      _dirty = true;
      continue;
    }
    if (tweens) {
      const double span = e.due - e.start;
      const float t = span <= 0.0 ? 1.0f : static_cast<float>(std::clamp((now - e.start) / span, 0.0, 1.0));
      const float eased = t * (2.0f - t);  // OutQuad
      if (t >= 1.0f) {
        e.id = 0;
        _dirty = true;
      }
      e.set(t >= 1.0f ? e.to : e.from + (e.to - e.from) * eased);
      continue;
    }
    if (now < e.due) continue;
    auto fn = std::move(e.fn);
    e.id = 0;
    _dirty = true;
    fn();
  }
  --_running;
  Compact();
}

void RaceClock::Compact() {
  if (_running > 0 || !_dirty) return;
  std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
  _dirty = false;
}

}  // namespace MiniGames::RedLight::Scripts
