#include "engine/routines/routine_scheduler.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <limits>
#include <utility>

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
  const uint32_t generation = _generation[index];
  Routine::Handle h = routine._handle;
  routine._handle = nullptr;
  h.promise().slot = index;
  _slots[index].handle = h;
  _slots[index].host = host.handle();
  Link(index);
  ++_running;
  // Started from inside another routine's step: a stop of that one waits for its step too.
  const Routine::Handle outer = std::exchange(_stepping, nullptr);
  if (outer) outer.promise().running = true;
  if (Step(h)) Place(h);
  if (outer) outer.promise().running = false;
  _stepping = outer;
  return {index, generation};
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
  _nextFrame.reserve(routines);
  for (std::vector<Entry>* list : {&_physics, &_endOfFrame}) list->reserve(routines);
  _timed.reserve(routines);
  _conditions.reserve(routines);
  _firstOfHost.Reserve(detail::g_objectSlots.size());  // every object that exists may host one
}

void RoutineScheduler::AfterPhysicsStep() { RunSameFrame(_physics, List::Physics); }

void RoutineScheduler::AfterUpdate() {
  RunNextFrame();
  RunTimed();
  RunConditions();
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

bool RoutineScheduler::Step(Routine::Handle& h) {
  Resume(h);
  return Settle(h);
}

bool RoutineScheduler::Settle(Routine::Handle& h) {
  // The step may start routines (and move every list and _slots): only h is kept across it.
  for (;;) {
    Routine::promise_type& p = h.promise();
    const uint32_t slot = p.slot;
    if (p.stopped) return Drop(slot);
    if (p.kind == Routine::Await::Ended) {
      Routine::Handle parent = _slots[slot].handle;
      if (parent == h) return Drop(slot);
      while (parent.promise().child != h) parent = parent.promise().child;
      // A nested routine that ends lets its parent go on at once. Destroying its frame runs the
      // destructors of its parameters, which may stop this routine: that waits for the parent.
      parent.promise().child = nullptr;
      _stepping = parent;
      h.destroy();
      h = parent;
      if (parent.promise().stopped) return Drop(slot);
      Resume(h);
      continue;
    }
    if (p.kind == Routine::Await::Nested) {  // its first step now
      p.child.promise().slot = slot;
      h = p.child;
      Resume(h);
      continue;
    }
    _stepping = nullptr;
    return true;
  }
}

bool RoutineScheduler::Drop(uint32_t slot) {
  _stepping = nullptr;
  Free(slot);
  return false;
}

RoutineScheduler::List RoutineScheduler::ListFor(const Routine::promise_type& p) {
  using Await = Routine::Await;
  switch (p.kind) {
    case Await::NextFrame: return List::NextFrame;
    case Await::Frames:
    case Await::Seconds:
    case Await::SecondsRealtime: return List::Timed;
    case Await::FixedUpdate: return List::Physics;
    case Await::EndOfFrame: return List::EndOfFrame;
    default: return List::Condition;  // Until, While, Routine (ended and nested ones are settled first)
  }
}

void RoutineScheduler::SetWait(Waiting& w, Routine::Handle h) const {
  // Written field by field where it is kept: a copy of a freshly built entry would make the
  // processor wait for the stores it was built with.
  const Routine::promise_type& p = h.promise();
  w.entry.handle = h;
  w.entry.index = p.slot;
  w.entry.generation = _generation[p.slot];
  w.readyFrame = _clock.frameCount() + 1;
}

void RoutineScheduler::PushTimed(Routine::Handle h) {
  const Routine::promise_type& p = h.promise();
  _slots[p.slot].pos = static_cast<uint32_t>(_timed.size());
  Timed& w = _timed.emplace_back();
  w.handle = h;
  w.slot = p.slot;
  const double now[2] = {_clock.time(), _clock.unscaledTime()};
  SetWake(w, p, _clock.frameCount(), now);
}

inline void RoutineScheduler::SetWake(Timed& w, const Routine::promise_type& p, int64_t frame,
                                      const double now[2]) {
  if (p.kind == Routine::Await::Frames) {
    w.realtime = false;
    w.wakeAt = -std::numeric_limits<double>::infinity();
    w.readyFrame = frame + p.current->frames;
    return;
  }
  const bool realtime = p.kind == Routine::Await::SecondsRealtime;
  w.realtime = realtime;
  // Summed frame deltas fall just short of the same sum taken at once: the clock's tolerance
  // lets a wait of N frames' worth end on frame N.
  w.wakeAt = now[realtime ? 1 : 0] + p.current->seconds - Clock::kTolerance;
  w.readyFrame = frame + 1;
}

void RoutineScheduler::PushEntry(std::vector<Entry>& list, Routine::Handle h) {
  Entry& e = list.emplace_back();
  e.handle = h;
  e.index = h.promise().slot;
  e.generation = _generation[e.index];
}

void RoutineScheduler::Place(Routine::Handle h) {
  const Routine::promise_type& p = h.promise();
  DropStale();
  switch (ListFor(p)) {
    case List::NextFrame: PushNextFrame(h); break;
    case List::Timed: PushTimed(h); break;
    case List::Condition: SetWait(_conditions.emplace_back(), h); break;
    case List::Physics: PushEntry(_physics, h); break;
    case List::EndOfFrame: PushEntry(_endOfFrame, h); break;
  }
}

void RoutineScheduler::PushNextFrame(Routine::Handle h) {
  const int64_t frame = _clock.frameCount();
  if (_freshFrame != frame) {
    _freshFrame = frame;
    _fresh = _nextFrame.size();
  }
  _slots[h.promise().slot].pos = static_cast<uint32_t>(_nextFrame.size());
  _nextFrame.push_back(h);
}

bool RoutineScheduler::ConditionHolds(Routine::Handle h) {
  Routine::promise_type& p = h.promise();
  const WaitInstruction& w = *p.current;
  switch (w.kind) {
    case WaitKind::Routine: return !IsRunning({w.routine.index, w.routine.generation});
    case WaitKind::Until:
    case WaitKind::While: {
      // The test lives in the routine's frame: a stop from inside it waits until it returns.
      _stepping = h;
      const bool value = w.test(w.state);
      _stepping = nullptr;
      if (p.stopped) {
        Free(p.slot);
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
    const Routine::Handle h = _nextFrame[i];
    if (!h) continue;  // stopped while it waited
    Resume(h);
    const Routine::promise_type& p = h.promise();
    if (p.kind == Routine::Await::NextFrame && !p.stopped) [[likely]] {
      // Until an earlier entry leaves, every entry stays where it is: nothing to write.
      if (out != i) {
        _slots[p.slot].pos = static_cast<uint32_t>(out);
        _nextFrame[out] = h;
      }
      ++out;
      continue;
    }
    // Ended, stopped, nested or waiting for something else. (A copy: the loop's handle stays in
    // a register.)
    Routine::Handle moved = h;
    if (!Settle(moved)) continue;
    if (ListFor(moved.promise()) != List::NextFrame) {
      Place(moved);
      continue;
    }
    _slots[moved.promise().slot].pos = static_cast<uint32_t>(out);
    _nextFrame[out++] = moved;
  }
  _stepping = nullptr;
  --_passDepth;
  CloseNextFrameGap(out, count);
  // Everything left now is due at the next pass.
  _freshFrame = -1;
}

void RoutineScheduler::CloseTimedGap(size_t out, size_t end) {
  if (out == end) return;
  _timed.erase(_timed.begin() + static_cast<ptrdiff_t>(out), _timed.begin() + static_cast<ptrdiff_t>(end));
  for (size_t i = out; i < _timed.size(); ++i)
    if (_timed[i].handle) _slots[_timed[i].slot].pos = static_cast<uint32_t>(i);
}

void RoutineScheduler::CloseNextFrameGap(size_t out, size_t end) {
  if (out == end) return;
  _nextFrame.erase(_nextFrame.begin() + static_cast<ptrdiff_t>(out),
                   _nextFrame.begin() + static_cast<ptrdiff_t>(end));
  for (size_t i = out; i < _nextFrame.size(); ++i)
    if (_nextFrame[i]) _slots[_nextFrame[i].promise().slot].pos = static_cast<uint32_t>(i);
}

void RoutineScheduler::RunTimed() {
  // Entries appended during the pass (routines started or moved here) wait for the next pass.
  const size_t count = _timed.size();
  const int64_t frame = _clock.frameCount();
  const double now[2] = {_clock.time(), _clock.unscaledTime()};
  size_t out = 0;
  ++_passDepth;
  // An entry that stays is moved down over the ones that left; the step may grow the list, so
  // it is indexed again after each.
  auto keep = [&](size_t i) -> Timed& {
    Timed& kept = _timed[out];
    if (out != i) {
      kept = _timed[i];
      _slots[kept.slot].pos = static_cast<uint32_t>(out);
    }
    ++out;
    return kept;
  };
  for (size_t i = 0; i < count; ++i) {
    {
      const Timed& w = _timed[i];
      if (!w.handle) continue;  // stopped while it waited
      if (frame < w.readyFrame || now[w.realtime ? 1 : 0] < w.wakeAt) {
        keep(i);
        continue;
      }
    }
    const Routine::Handle h = _timed[i].handle;
    Resume(h);
    const Routine::promise_type& p = h.promise();
    if (p.kind >= Routine::Await::Frames && p.kind <= Routine::Await::SecondsRealtime && !p.stopped)
        [[likely]] {
      SetWake(keep(i), p, frame, now);  // the same frame waits again
      continue;
    }
    Routine::Handle moved = h;
    if (!Settle(moved)) continue;
    if (ListFor(moved.promise()) != List::Timed) {
      Place(moved);
      continue;
    }
    Timed& kept = _timed[out];
    kept.handle = moved;
    kept.slot = moved.promise().slot;
    _slots[kept.slot].pos = static_cast<uint32_t>(out++);
    SetWake(kept, moved.promise(), frame, now);
  }
  _stepping = nullptr;
  --_passDepth;
  CloseTimedGap(out, count);
}

void RoutineScheduler::RunConditions() {
  std::vector<Waiting>& list = _conditions;
  const size_t count = list.size();
  const int64_t frame = _clock.frameCount();
  size_t out = 0;
  ++_passDepth;
  // An entry that stays is moved down in place; a reference into the list only lives until
  // the next call into routine code (which may start routines and grow the list).
  auto keep = [&](size_t i) {
    if (out != i) list[out] = list[i];
    ++out;
  };
  for (size_t i = 0; i < count; ++i) {
    const Entry e = list[i].entry;
    if (Stale(e)) continue;
    if (frame < list[i].readyFrame) {
      keep(i);
      continue;
    }
    const bool holds = ConditionHolds(e.handle);
    if (Stale(e)) continue;  // the condition stopped it
    if (!holds) {
      keep(i);
      continue;
    }
    Routine::Handle h = e.handle;
    if (!Step(h)) continue;
    if (ListFor(h.promise()) == List::Condition)
      SetWait(list[out++], h);
    else
      Place(h);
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
    const Entry e = list[i];
    if (Stale(e)) continue;
    Routine::Handle h = e.handle;
    if (!Step(h)) continue;
    if (ListFor(h.promise()) == kind) {
      Entry& kept = list[out++];
      kept = e;  // the same slot and generation
      kept.handle = h;
    } else {
      Place(h);
    }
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
          std::count(_nextFrame.begin(), _nextFrame.begin() + static_cast<ptrdiff_t>(_fresh), nullptr));
    std::erase(_nextFrame, nullptr);
    for (size_t i = 0; i < _nextFrame.size(); ++i)
      _slots[_nextFrame[i].promise().slot].pos = static_cast<uint32_t>(i);
  }
  for (std::vector<Entry>* list : {&_physics, &_endOfFrame})
    if (list->size() >= limit) std::erase_if(*list, stale);
  if (_conditions.size() >= limit) std::erase_if(_conditions, staleWaiting);
  if (_timed.size() >= limit) {
    std::erase_if(_timed, [](const Timed& w) { return !w.handle; });
    for (size_t i = 0; i < _timed.size(); ++i) _slots[_timed[i].slot].pos = static_cast<uint32_t>(i);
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
  // Only the innermost nested routine can be running: the others wait for it.
  Routine::Handle innermost = s.handle;
  while (innermost.promise().child) innermost = innermost.promise().child;
  Routine::promise_type& p = innermost.promise();
  if (innermost == _stepping || p.running) {
    // Mid-step: handles stop matching now; the frame is destroyed when the step returns.
    p.stopped = true;
    Unlink(index);
    if (!s.stopped) --_running;
    s.stopped = true;
    _generation[index] = NextGeneration();
    return;
  }
  // Waiting: the next-frame and timed lists skip a null; the others see the generation move on.
  switch (ListFor(p)) {
    case List::NextFrame:
      assert(s.pos < _nextFrame.size() && _nextFrame[s.pos] == innermost);
      _nextFrame[s.pos] = nullptr;
      break;
    case List::Timed:
      assert(s.pos < _timed.size() && _timed[s.pos].handle == innermost);
      _timed[s.pos].handle = nullptr;
      break;
    default: break;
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
