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
  Entry e{routine._handle, index, _generation[index]};
  _slots[index].handle = routine._handle;
  routine._handle = nullptr;
  _slots[index].host = host.handle();
  Link(index);
  ++_running;
  if (Step(e)) Place(e);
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
  _freeSlots.reserve(routines);
  for (std::vector<Entry>* list : {&_nextFrame, &_physics, &_endOfFrame}) list->reserve(routines);
  for (std::vector<Waiting>* list : {&_timed, &_conditions}) list->reserve(routines);
  _firstOfHost.Reserve(detail::g_objectSlots.size());  // every object that exists may host one
}

void RoutineScheduler::AfterPhysicsStep() { RunSameFrame(_physics, List::Physics); }

void RoutineScheduler::AfterUpdate() {
  RunNextFrame();
  RunWaiting(_timed, List::Timed);
  RunWaiting(_conditions, List::Condition);
}

void RoutineScheduler::EndOfFrame() { RunSameFrame(_endOfFrame, List::EndOfFrame); }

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
  }
  _slots[index].stopped = false;
  _generation[index] = NextGeneration();
  return index;
}

bool RoutineScheduler::Step(Entry& e) {
  // The step may start routines (and move every list and _slots): only e is kept across it.
  Routine::Handle h = e.handle;
  for (;;) {
    Routine::promise_type& p = h.promise();
    p.running = true;
    h.resume();
    p.running = false;
    if (p.stopped) {
      Free(e.index);
      return false;
    }
    if (h.done()) {
      const Routine::Handle parent = p.parent;
      if (!parent) {
        Free(e.index);
        return false;
      }
      // A nested routine that ends lets its parent go on at once.
      parent.promise().child = nullptr;
      h.destroy();
      h = parent;
      continue;
    }
    if (p.kind == WaitKind::Routine && p.child) {  // a nested routine: its first step now
      p.child.promise().parent = h;
      h = p.child;
      continue;
    }
    e.handle = h;
    return true;
  }
}

RoutineScheduler::List RoutineScheduler::ListFor(const Routine::promise_type& p) {
  switch (p.kind) {
    case WaitKind::NextFrame: return List::NextFrame;
    case WaitKind::Frames: return p.frames > 1 ? List::Timed : List::NextFrame;
    case WaitKind::Seconds:
    case WaitKind::SecondsRealtime: return List::Timed;
    case WaitKind::FixedUpdate: return List::Physics;
    case WaitKind::EndOfFrame: return List::EndOfFrame;
    default: return List::Condition;
  }
}

RoutineScheduler::Waiting RoutineScheduler::MakeWaiting(const Entry& e,
                                                        const Routine::promise_type& p) const {
  const int64_t frame = _clock.frameCount();
  switch (p.kind) {
    case WaitKind::Frames: return {e, -std::numeric_limits<double>::infinity(), frame + p.frames, false};
    case WaitKind::Seconds:
    case WaitKind::SecondsRealtime: {
      const bool realtime = p.kind == WaitKind::SecondsRealtime;
      // Summed frame deltas fall just short of the same sum taken at once: the clock's
      // tolerance lets a wait of N frames' worth end on frame N.
      const double now = realtime ? _clock.unscaledTime() : _clock.time();
      return {e, now + p.seconds - Clock::kTolerance, frame + 1, realtime};
    }
    default: return {e, -std::numeric_limits<double>::infinity(), frame + 1, false};
  }
}

void RoutineScheduler::Place(const Entry& e) {
  const Routine::promise_type& p = e.handle.promise();
  DropStale();
  switch (ListFor(p)) {
    case List::NextFrame: PushNextFrame(e); break;
    case List::Timed: _timed.push_back(MakeWaiting(e, p)); break;
    case List::Condition: _conditions.push_back(MakeWaiting(e, p)); break;
    case List::Physics: _physics.push_back(e); break;
    case List::EndOfFrame: _endOfFrame.push_back(e); break;
  }
}

void RoutineScheduler::PushNextFrame(const Entry& e) {
  const int64_t frame = _clock.frameCount();
  if (_freshFrame != frame) {
    _freshFrame = frame;
    _fresh = _nextFrame.size();
  }
  _nextFrame.push_back(e);
}

bool RoutineScheduler::ConditionHolds(const Entry& e) {
  Routine::promise_type& p = e.handle.promise();
  const WaitInstruction& w = *p.current;
  switch (w.kind) {
    case WaitKind::Routine: return !IsRunning({w.routine.index, w.routine.generation});
    case WaitKind::Until:
    case WaitKind::While: {
      // The test lives in the routine's frame: a stop from inside it waits until it returns.
      p.running = true;
      const bool value = w.test(w.state);
      p.running = false;
      if (p.stopped) {
        Free(e.index);
        return false;
      }
      return w.kind == WaitKind::Until ? value : !value;
    }
    default: return true;
  }
}

void RoutineScheduler::RunNextFrame() {
  // Entries pushed earlier in this frame wait for the next one; entries pushed during the pass
  // land after them.
  const size_t count = _freshFrame == _clock.frameCount() ? _fresh : _nextFrame.size();
  size_t out = 0;
  ++_passDepth;
  for (size_t i = 0; i < count; ++i) {
    Entry e = _nextFrame[i];
    if (Stale(e) || !Step(e)) continue;
    if (ListFor(e.handle.promise()) == List::NextFrame)
      _nextFrame[out++] = e;
    else
      Place(e);
  }
  --_passDepth;
  if (out != count) {
    _nextFrame.erase(_nextFrame.begin() + static_cast<ptrdiff_t>(out),
                     _nextFrame.begin() + static_cast<ptrdiff_t>(count));
  }
  // Everything left now is due at the next pass.
  _freshFrame = -1;
}

void RoutineScheduler::RunWaiting(std::vector<Waiting>& list, List kind) {
  // Entries appended during the pass (routines started or moved here) wait for the next pass.
  const size_t count = list.size();
  const int64_t frame = _clock.frameCount();
  const double now[2] = {_clock.time(), _clock.unscaledTime()};
  size_t out = 0;
  ++_passDepth;
  for (size_t i = 0; i < count; ++i) {
    const Waiting w = list[i];
    if (Stale(w.entry)) continue;
    bool due = frame >= w.readyFrame && now[w.realtime ? 1 : 0] >= w.wakeAt;
    if (due && kind == List::Condition) {
      due = ConditionHolds(w.entry);
      if (Stale(w.entry)) continue;  // the condition stopped it
    }
    if (!due) {
      list[out++] = w;
      continue;
    }
    Entry e = w.entry;
    if (!Step(e)) continue;
    const Routine::promise_type& p = e.handle.promise();
    if (ListFor(p) == kind)
      list[out++] = MakeWaiting(e, p);
    else
      Place(e);
  }
  --_passDepth;
  if (out != count)
    list.erase(list.begin() + static_cast<ptrdiff_t>(out), list.begin() + static_cast<ptrdiff_t>(count));
}

void RoutineScheduler::RunSameFrame(std::vector<Entry>& list, List kind) {
  const size_t count = list.size();
  size_t out = 0;
  ++_passDepth;
  for (size_t i = 0; i < count; ++i) {
    Entry e = list[i];
    if (Stale(e) || !Step(e)) continue;
    if (ListFor(e.handle.promise()) == kind)
      list[out++] = e;
    else
      Place(e);
  }
  --_passDepth;
  if (out != count)
    list.erase(list.begin() + static_cast<ptrdiff_t>(out), list.begin() + static_cast<ptrdiff_t>(count));
}

void RoutineScheduler::DropStale() {
  // Stopped routines leave stale entries until their resume point comes; when it does not come
  // (no physics step at time scale 0), drop them here so the lists do not grow.
  if (_passDepth != 0) return;
  const size_t limit = 2 * _running + 32;
  auto stale = [this](const Entry& e) { return Stale(e); };
  auto staleWaiting = [this](const Waiting& w) { return Stale(w.entry); };
  if (_nextFrame.size() >= limit) {
    // Keep the boundary of this frame's pushes where it belongs.
    if (_freshFrame == _clock.frameCount())
      _fresh -= static_cast<size_t>(
          std::count_if(_nextFrame.begin(), _nextFrame.begin() + static_cast<ptrdiff_t>(_fresh), stale));
    std::erase_if(_nextFrame, stale);
  }
  for (std::vector<Entry>* list : {&_physics, &_endOfFrame})
    if (list->size() >= limit) std::erase_if(*list, stale);
  for (std::vector<Waiting>* list : {&_timed, &_conditions})
    if (list->size() >= limit) std::erase_if(*list, staleWaiting);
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
  // Only the innermost nested routine can be running: the others wait for it.
  Routine::Handle innermost = s.handle;
  while (innermost.promise().child) innermost = innermost.promise().child;
  if (innermost.promise().running) {
    // Mid-step: handles stop matching now; the frame is destroyed when the step returns.
    innermost.promise().stopped = true;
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
