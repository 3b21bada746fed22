#include "engine/routines/routine_scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Generations are unique across schedulers, so a handle kept from another world never matches.
uint32_t g_nextGeneration = 1;
uint32_t NextGeneration() {
  if (++g_nextGeneration == 0) g_nextGeneration = 1;
  return g_nextGeneration;
}

}  // namespace

RoutineScheduler::RoutineScheduler(World& world) : _clock(world.clock()) {}

RoutineScheduler::~RoutineScheduler() {
  for (uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].handle) Free(i);
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  if (!routine) {
    Log::Error("RoutineScheduler::Start(): no routine given");
    return {};
  }
  if (host.IsDestroying() || !host.IsAttached() || !host.gameObject().activeInHierarchy()) {
    Log::Error("RoutineScheduler::Start(): '{}' is inactive, the routine does not start",
               host.IsAttached() ? host.gameObject().name() : host.name());
    return {};
  }
  const uint32_t index = NewSlot();
  Slot& slot = _slots[index];
  slot.handle = routine._handle;
  routine._handle = nullptr;
  slot.host = host.handle();
  Link(index);
  ++_running;
  const RoutineHandle handle{index, slot.generation};
  const Phase phase = Resume(index);
  if (phase != Phase::Ended) ListOf(phase).push_back({handle.index, handle.generation});
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (IsRunning(routine)) StopSlot(routine.index);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  // Each stop unlinks its slot, even one that is mid-step, so the head always moves on.
  for (uint32_t i = _firstOfHost.Get(host.handle()); i != kNone; i = _firstOfHost.Get(host.handle())) StopSlot(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
  if (routine.IsNull() || routine.index >= _slots.size()) return false;
  const Slot& s = _slots[routine.index];
  return s.generation == routine.generation && s.handle && !s.stopped;
}

void RoutineScheduler::AfterPhysicsStep() { RunPhase(_physics, Phase::Physics); }
void RoutineScheduler::AfterUpdate() { RunPhase(_frame, Phase::Frame); }
void RoutineScheduler::EndOfFrame() { RunPhase(_endOfFrame, Phase::EndOfFrame); }

void RoutineScheduler::OnBehaviourDeactivated(Behaviour& behaviour) { StopAll(behaviour); }

uint32_t RoutineScheduler::NewSlot() {
  uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[index];
  s.generation = NextGeneration();
  s.running = s.stopped = false;
  return index;
}

RoutineScheduler::Phase RoutineScheduler::Resume(uint32_t index) {
  // The step may start routines (and move _slots): hold the frame, not the slot.
  const Routine::Handle h = _slots[index].handle;
  _slots[index].running = true;
  const bool yielded = Routine::Advance(h);
  Slot& slot = _slots[index];
  slot.running = false;
  if (!yielded || slot.stopped) {
    Free(index);
    return Phase::Ended;
  }
  return Schedule(slot);
}

RoutineScheduler::Phase RoutineScheduler::Schedule(Slot& slot) {
  const WaitInstruction& w = slot.handle.promise().current;
  slot.kind = w.kind;
  slot.readyFrame = _clock.frameCount() + 1;
  switch (w.kind) {
    case WaitKind::FixedUpdate:
      return Phase::Physics;
    case WaitKind::EndOfFrame:
      return Phase::EndOfFrame;
    case WaitKind::Frames:
      slot.readyFrame = _clock.frameCount() + std::max(w.frames, 1);
      break;
    case WaitKind::Seconds:
      slot.wakeAt = _clock.time() + w.seconds;
      break;
    case WaitKind::SecondsRealtime:
      slot.wakeAt = _clock.unscaledTime() + w.seconds;
      break;
    default:
      break;
  }
  return Phase::Frame;
}

bool RoutineScheduler::IsReady(const Slot& slot) const {
  switch (slot.kind) {
    case WaitKind::FixedUpdate:
    case WaitKind::EndOfFrame:
      return true;
    case WaitKind::NextFrame:
    case WaitKind::Frames:
      return _clock.frameCount() >= slot.readyFrame;
    default:
      break;
  }
  if (_clock.frameCount() < slot.readyFrame) return false;
  const WaitInstruction& w = slot.handle.promise().current;
  switch (slot.kind) {
    case WaitKind::Seconds:
      return _clock.time() >= slot.wakeAt;
    case WaitKind::SecondsRealtime:
      return _clock.unscaledTime() >= slot.wakeAt;
    case WaitKind::Until:
      return w.condition();
    case WaitKind::While:
      return !w.condition();
    case WaitKind::Routine:
      return !IsRunning(w.routine);
    default:
      return true;
  }
}

void RoutineScheduler::RunPhase(std::vector<Entry>& list, Phase phase) {
  // Entries appended during the pass (routines started or moved here) wait for the next pass.
  const size_t count = list.size();
  size_t out = 0;
  for (size_t i = 0; i < count; ++i) {
    const Entry e = list[i];
    const Slot& slot = _slots[e.index];
    if (slot.generation != e.generation || slot.stopped) continue;
    if (!IsReady(slot)) {
      list[out++] = e;
      continue;
    }
    // A condition may have stopped it.
    if (_slots[e.index].generation != e.generation || _slots[e.index].stopped) continue;
    const Phase next = Resume(e.index);
    if (next == phase)
      list[out++] = e;
    else if (next != Phase::Ended)
      ListOf(next).push_back(e);
  }
  if (out != count) {
    std::move(list.begin() + static_cast<ptrdiff_t>(count), list.end(), list.begin() + static_cast<ptrdiff_t>(out));
    list.resize(list.size() - (count - out));
  }
}

std::vector<RoutineScheduler::Entry>& RoutineScheduler::ListOf(Phase phase) {
  switch (phase) {
    case Phase::Physics:
      return _physics;
    case Phase::EndOfFrame:
      return _endOfFrame;
    default:
      return _frame;
  }
}

void RoutineScheduler::Link(uint32_t index) {
  Slot& s = _slots[index];
  const uint32_t head = _firstOfHost.Get(s.host);
  s.prevInHost = kNone;
  s.nextInHost = head;
  if (head != kNone) _slots[head].prevInHost = index;
  _firstOfHost.Set(s.host, index);
}

void RoutineScheduler::Unlink(uint32_t index) {
  Slot& s = _slots[index];
  if (s.host.IsNull()) return;
  if (s.prevInHost != kNone)
    _slots[s.prevInHost].nextInHost = s.nextInHost;
  else
    _firstOfHost.Set(s.host, s.nextInHost);
  if (s.nextInHost != kNone) _slots[s.nextInHost].prevInHost = s.prevInHost;
  s.prevInHost = s.nextInHost = kNone;
  s.host = {};
}

void RoutineScheduler::StopSlot(uint32_t index) {
  Slot& s = _slots[index];
  if (s.running) {
    // Mid-step: its frame is destroyed when the step returns to Resume.
    Unlink(index);
    if (!s.stopped) --_running;
    s.stopped = true;
    return;
  }
  Free(index);
}

void RoutineScheduler::Free(uint32_t index) {
  Slot& s = _slots[index];
  Unlink(index);
  if (!s.stopped) --_running;
  const Routine::Handle h = s.handle;
  s.handle = nullptr;
  s.stopped = false;
  s.generation = NextGeneration();
  _freeSlots.push_back(index);
  // Last: the routine's locals may stop or start other routines as they are destroyed.
  if (h) h.destroy();
}

RoutineHandle StartRoutine(Behaviour* host, Routine routine) {
  if (host == nullptr) {
    Log::Error("StartRoutine(): no host given");
    return {};
  }
  return host->world().GetSystem<RoutineScheduler>()->Start(*host, std::move(routine));
}

void StopRoutine(RoutineHandle routine) {
  if (World* w = World::Current())
    if (auto* s = w->GetSystem<RoutineScheduler>()) s->Stop(routine);
}

void StopAllRoutines(const Behaviour* host) {
  if (host == nullptr || !host->IsAttached()) return;
  if (auto* s = host->world().GetSystem<RoutineScheduler>()) s->StopAll(*host);
}

bool IsRoutineRunning(RoutineHandle routine) {
  World* w = World::Current();
  auto* s = w ? w->GetSystem<RoutineScheduler>() : nullptr;
  return s && s->IsRunning(routine);
}

}  // namespace engine
