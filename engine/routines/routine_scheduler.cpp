#include "engine/routines/routine_scheduler.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "engine/core/clock.h"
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
  Entry e{routine._handle, 0.0, 0, _generation[index], index, 0, 0};
  _slots[index].handle = routine._handle;
  routine._handle = nullptr;
  _slots[index].host = host.handle();
  Link(index);
  ++_running;
  if (Resume(e)) Enqueue(Schedule(e), e);
  return {index, e.generation};
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (IsRunning(routine)) StopSlot(routine.index);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  // Each stop unlinks its slot, even one that is mid-step, so the head always moves on.
  for (uint32_t i = _firstOfHost.Get(host.handle()); i != kNone; i = _firstOfHost.Get(host.handle()))
    StopSlot(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
  return !routine.IsNull() && routine.index < _generation.size() &&
         _generation[routine.index] == routine.generation;
}

void RoutineScheduler::Reserve(size_t routines) {
  _slots.reserve(routines);
  _generation.reserve(routines);
  _inStep.reserve(routines);
  _freeSlots.reserve(routines);
  for (std::vector<Entry>* list : {&_physics, &_frame, &_endOfFrame}) list->reserve(routines);
  _firstOfHost.Reserve(detail::g_objectSlots.size());  // every object that exists may host one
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
    _generation.push_back(0);
    _inStep.push_back(0);
  }
  _slots[index].stopped = false;
  _generation[index] = NextGeneration();
  return index;
}

inline bool RoutineScheduler::Resume(const Entry& e) {
  // The step may start routines (and move _slots): only indexes are used across it.
  _inStep[e.index] = 1;
  const bool yielded = Routine::Advance(e.handle);
  _inStep[e.index] = 0;
  if (yielded && _generation[e.index] == e.generation) return true;
  Free(e.index);
  return false;
}

inline RoutineScheduler::Phase RoutineScheduler::Schedule(Entry& e) const {
  // Branch-light on purpose: every running routine passes here once per resume.
  const WaitInstruction& w = *e.handle.promise().current;
  const WaitKind kind = w.kind;
  const bool realtime = kind == WaitKind::SecondsRealtime;
  const bool timed = kind == WaitKind::Seconds || realtime;
  const bool sameFrame = kind == WaitKind::FixedUpdate || kind == WaitKind::EndOfFrame;
  e.clock = realtime ? 1u : 0u;
  // Summed frame deltas fall just short of the same sum taken at once: the clock's tolerance
  // lets a wait of N frames' worth end on frame N.
  e.wakeAt = timed ? (realtime ? _clock.unscaledTime() : _clock.time()) + w.seconds - Clock::kTolerance
                   : -std::numeric_limits<double>::infinity();
  const int64_t frames = kind == WaitKind::Frames ? std::max(w.frames, 1) : 1;
  e.readyFrame = _clock.frameCount() + (sameFrame ? 0 : frames);
  e.special = kind == WaitKind::Until || kind == WaitKind::While || kind == WaitKind::Routine ? 1u : 0u;
  return kind == WaitKind::FixedUpdate  ? Phase::Physics
         : kind == WaitKind::EndOfFrame ? Phase::EndOfFrame
                                        : Phase::Frame;
}

bool RoutineScheduler::SpecialReady(const Entry& e) const {
  const WaitInstruction& w = *e.handle.promise().current;
  switch (w.kind) {
    case WaitKind::Until: return w.test(w.state);
    case WaitKind::While: return !w.test(w.state);
    case WaitKind::Routine: return !IsRunning({w.routine.index, w.routine.generation});
    default: return true;
  }
}

void RoutineScheduler::RunPhase(std::vector<Entry>& list, Phase phase) {
  // Entries appended during the pass (routines started or moved here) wait for the next pass.
  const size_t count = list.size();
  const int64_t frame = _clock.frameCount();
  const double now[2] = {_clock.time(), _clock.unscaledTime()};
  size_t out = 0;
  ++_passDepth;
  for (size_t i = 0; i < count; ++i) {
    // Entries are scheduled in place (no copy of freshly written fields: that stalls).
    const Entry& e = list[i];
    if (_generation[e.index] != e.generation) continue;
    bool ready = frame >= e.readyFrame && now[e.clock] >= e.wakeAt;
    if (ready && e.special) {
      const uint32_t index = e.index, generation = e.generation;
      ready = SpecialReady(e);
      if (_generation[index] != generation) continue;  // the condition stopped it
    }
    if (ready) {
      // The step may start routines and grow this list: only indexes are kept across it.
      const Entry copy = list[i];
      if (!Resume(copy)) continue;
      const Phase next = Schedule(list[i]);
      if (next != phase) {
        ListOf(next).push_back(list[i]);
        continue;
      }
    }
    if (out != i) list[out] = list[i];
    ++out;
  }
  --_passDepth;
  if (out != count) {
    std::move(list.begin() + static_cast<ptrdiff_t>(count), list.end(),
              list.begin() + static_cast<ptrdiff_t>(out));
    list.resize(list.size() - (count - out));
  }
}

std::vector<RoutineScheduler::Entry>& RoutineScheduler::ListOf(Phase phase) {
  switch (phase) {
    case Phase::Physics: return _physics;
    case Phase::EndOfFrame: return _endOfFrame;
    default: return _frame;
  }
}

void RoutineScheduler::Enqueue(Phase phase, const Entry& entry) {
  std::vector<Entry>& list = ListOf(phase);
  // Stopped routines leave stale entries until their resume point comes; when it does not come
  // (no physics step at time scale 0), drop them here so the list does not grow.
  if (_passDepth == 0 && list.size() >= 2 * _running + 32)
    std::erase_if(list, [this](const Entry& e) { return _generation[e.index] != e.generation; });
  list.push_back(entry);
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
  if (_inStep[index]) {
    // Mid-step: handles stop matching now; the frame is destroyed when the step returns.
    Slot& s = _slots[index];
    Unlink(index);
    if (!s.stopped) --_running;
    s.stopped = true;
    _generation[index] = NextGeneration();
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
  _generation[index] = NextGeneration();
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
