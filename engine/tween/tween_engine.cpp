/*
 * Runs a world's tweens, delayed calls and sequences. Each is a slot with a Core part for stepping
 * and a Cold part for delay, loops, callbacks and steps, reached through a handle whose generation
 * must match. New slots wait in _pending; StepTweens() moves them to _active in a later frame and
 * drives them through Advance(), Seek() and Finish(), while a sequence seeks its own steps.
 * Killing only marks a slot dead; it is freed by a later pass or with its sequence. Callbacks can
 * kill the tween that runs them, so kDead is tested repeatedly along the way.
 */
#include "engine/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Unique across engines, so a handle kept from another world never matches.
uint32_t g_nextGeneration = 1;
// Skips 0 when the counter wraps, because generation 0 marks a null handle.
uint32_t NextGeneration() {
  if (++g_nextGeneration == 0) g_nextGeneration = 1;
  return g_nextGeneration;
}

// The engine of the world that was current at the last look-up. Engines being made or destroyed
// clear it, so a world made at a freed world's address never sees the old engine.
struct CurrentCache {
  World* world = nullptr;
  TweenEngine* engine = nullptr;
  // Needed beside world because a null world, or a world without an engine, is a cached answer
  // too.
  bool valid = false;
};
CurrentCache g_current;

}  // namespace

// A world looked up before its engine existed may be cached with a null engine; clearing the cache
// makes the next look-up find this one.
TweenEngine::TweenEngine(World& world) : _clock(world.clock()) { g_current.valid = false; }

TweenEngine* TweenEngine::Current() {
  World* world = World::Current();
  if (!g_current.valid || g_current.world != world) {
    g_current = {world, world ? world->GetSystem<TweenEngine>() : nullptr, true};
  }
  return g_current.engine;
}

TweenEngine::~TweenEngine() {
  g_current.valid = false;
  // Tear down without callbacks: the world is going away.
  for (uint32_t i = 0; i < _slotCount; ++i) {
    // Freed slots have null ops already, so their plug data is not destroyed twice.
    Cold& cold = ColdOf(i);
    if (cold.ops && cold.ops->destroy) cold.ops->destroy(Core(i));
    cold.ops = nullptr;
  }
}

// The gate for handles: a null handle, an index past the slots, an old generation or a dead slot
// all give kNone. If slot 5 was reused with generation 14, a handle kept with generation 9 no
// longer matches.
uint32_t TweenEngine::Find(Tween t) const {
  if (t.IsNull() || t.index() >= _slotCount) return kNone;
  const detail::TweenCore& c = Core(t.index());
  return c.generation == t.generation() && !(c.flags & kDead) ? t.index() : kNone;
}

// Slots live in separately allocated chunks, so a Core or Cold reference held across a callback
// stays valid when that callback creates tweens and another chunk is added. The lists are reserved
// to the full slot count so that filling them up to it does not allocate.
void TweenEngine::AddChunk() {
  _cores.push_back(std::make_unique<detail::TweenCore[]>(kChunkSize));
  _colds.push_back(std::make_unique<Cold[]>(kChunkSize));
  _freeSlots.reserve(_cores.size() * kChunkSize);
  _pending.reserve(_cores.size() * kChunkSize);
  _pendingKeep.reserve(_cores.size() * kChunkSize);
  _active.reserve(_cores.size() * kChunkSize);
}

// Rounds up to whole chunks, and never shrinks.
void TweenEngine::Reserve(size_t tweens) {
  while (_cores.size() * kChunkSize < tweens) AddChunk();
  _firstOfTarget.Reserve(detail::g_objectSlots.size());
}

// Reuses the slot freed last, and takes a new index only when none is free.
uint32_t TweenEngine::NewSlot() {
  if (_freeSlots.empty()) {
    if (_slotCount == _cores.size() * kChunkSize) AddChunk();
    _freeSlots.push_back(_slotCount++);
  }
  const uint32_t i = _freeSlots.back();
  _freeSlots.pop_back();
  return i;
}

uint32_t TweenEngine::NewTween(const detail::TweenPlugOps* ops, float duration) {
  const uint32_t i = NewSlot();
  detail::TweenCore& c = Core(i);
  c.elapsed = 0.0;
  // Negative and NaN durations become 0. The inverse is then 0 as well, and Seek() treats that
  // case as being at the end.
  c.duration = duration > 0.0f ? duration : 0.0f;
  c.invDuration = c.duration > 0.0f ? 1.0f / c.duration : 0.0f;
  ColdOf(i).delay = 0.0;
  ColdOf(i).loops = 1;
  c.ease = _defaultEase;
  c.apply = ops ? ops->apply : nullptr;
  c.run = ops ? ops->run : nullptr;
  c.flags = 0;
  c.generation = NextGeneration();
  ColdOf(i).loopType = LoopType::Restart;
  Cold& cold = ColdOf(i);
  cold.ops = ops;
  // MergePending() compares this with the current frame, so a tween does not move in the frame
  // that made it.
  cold.createdFrame = _clock.frameCount();
  _pending.push_back(i);
  return i;
}

// A tween without a plug and with no duration: once the delay is over, Advance() finds it at its
// end at once and Finish() runs the callback. A delay of 0 still waits for a later frame.
Tween TweenEngine::DelayedCall(float delay, std::function<void()> callback, bool realTime) {
  const uint32_t i = NewTween(nullptr, 0.0f);
  ColdOf(i).delay = delay > 0.0f ? delay : 0.0;
  if (realTime) Core(i).flags |= kRealTime;
  ColdOf(i).onComplete = std::move(callback);
  return Handle(i);
}

Sequence TweenEngine::CreateSequence() {
  const uint32_t i = NewTween(nullptr, 0.0f);
  Core(i).flags |= kSequence;
  Cold& cold = ColdOf(i);
  // -1 means that no loop has been entered yet, so SeekSequence() has no earlier loop to finish.
  cold.sequenceLoop = -1;
  cold.sequenceAt = cold.sequenceEnd = cold.lastAppendStart = 0.0;
  return Sequence(Handle(i));
}

void TweenEngine::FreeSlot(uint32_t i) {
  Cold& cold = ColdOf(i);
  UnlinkTarget(i);
  // A sequence owns its steps, so they are freed with it, nested sequences included.
  for (SequenceItem& item : cold.items)
    if (item.child != kNone) FreeSlot(item.child);
  if (cold.ops && cold.ops->destroy) cold.ops->destroy(Core(i));
  cold.ops = nullptr;
  Core(i).apply = nullptr;
  Core(i).run = nullptr;
  Core(i).flags = kDead;
  // A second change after the one in KillSlot(); steps freed along with a sequence also get a
  // fresh generation here.
  Core(i).generation = NextGeneration();
  _freeSlots.push_back(i);
  // Last: destroying captures may kill or create other tweens.
  cold.items.clear();
  cold.onComplete = nullptr;
  cold.onKill = nullptr;
  cold.onStep = nullptr;
}

// Puts the slot at the front of its target's doubly linked list. cold.target must be set and the
// slot must not be in a list already.
void TweenEngine::LinkTarget(uint32_t i) {
  Cold& cold = ColdOf(i);
  const uint32_t head = _firstOfTarget.Get(cold.target);
  cold.prevOfTarget = kNone;
  cold.nextOfTarget = head;
  if (head != kNone) ColdOf(head).prevOfTarget = i;
  _firstOfTarget.Set(cold.target, i);
}

void TweenEngine::UnlinkTarget(uint32_t i) {
  Cold& cold = ColdOf(i);
  // A null target means not linked, so a second call, as by KillSlot() and later FreeSlot(), does
  // nothing.
  if (cold.target.IsNull()) return;
  // Without a predecessor this slot is the head, so the table must point to the next one, or to
  // kNone after the last.
  if (cold.prevOfTarget != kNone)
    ColdOf(cold.prevOfTarget).nextOfTarget = cold.nextOfTarget;
  else
    _firstOfTarget.Set(cold.target, cold.nextOfTarget);
  if (cold.nextOfTarget != kNone) ColdOf(cold.nextOfTarget).prevOfTarget = cold.prevOfTarget;
  cold.prevOfTarget = cold.nextOfTarget = kNone;
  cold.target = {};
}

// Must run again whenever one of the conditions below changes, as after a start, a finish or a new
// loop count.
void TweenEngine::RefreshFastPath(uint32_t i) {
  detail::TweenCore& c = Core(i);
  // Comparing the masked flags with kStarted tests two things at once: started is set, and the
  // other four are clear.
  const bool fast = (c.flags & (kStarted | kSequence | kNested | kDead | kFinished)) == kStarted && c.apply &&
                    ColdOf(i).loops == 1 && !ColdOf(i).onStep && c.duration > 0.0f;
  c.flags = fast ? (c.flags | kFastPath) : (c.flags & ~kFastPath);
}

// Counts a sequence as one, without its steps. Finished tweens kept by auto-kill off are included.
size_t TweenEngine::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&_active, &_pending})
    for (uint32_t i : *list)
      if (i != kNone && !(Core(i).flags & (kDead | kNested))) ++n;
  return n;
}

void TweenEngine::MergePending() {
  const int64_t frame = _clock.frameCount();
  _pendingKeep.clear();
  for (uint32_t i : _pending) {
    if (i == kNone) continue;
    // A tween made in frame 10 is kept back if this runs in frame 10 and becomes active in frame
    // 11. Holes left by Unqueue() are dropped here.
    const uint16_t flags = Core(i).flags;
    if (flags & kNested) continue;  // its sequence owns it now
    if (flags & kDead) {
      FreeSlot(i);
    } else if (ColdOf(i).createdFrame < frame) {
      _active.push_back(i);
    } else {
      _pendingKeep.push_back(i);
    }
  }
  _pending.swap(_pendingKeep);
}

void TweenEngine::StepTweens() {
  MergePending();
  const float dts[2] = {_clock.deltaTime(), _clock.unscaledDeltaTime()};
  // New tweens go to _pending meanwhile, so the list does not change under the loop.
  const size_t count = _active.size();
  // Survivors are packed towards the front in the same list, in their old order.
  size_t out = 0;
  // Tells Unqueue() to leave a hole in _active instead of shifting entries under this loop.
  _stepping = true;
  for (size_t n = 0; n < count; ++n) {
    const uint32_t i = _active[n];
    if (i == kNone) continue;
    detail::TweenCore& c = Core(i);
    // A nested tween only leaves the list; its slot belongs to its sequence, which frees it.
    if (c.flags & (kDead | kNested)) {
      if (c.flags & kDead) FreeSlot(i);
      continue;
    }
    if (c.flags & kFastPath) {
      // A run of tweens of the same plug type in the middle of their curve: stepped in one call.
      const size_t end = c.run(*this, n, count, out, dts);
      // end is one past the last tween handled, and the loop's ++n makes up for the -1. If end
      // equals n, nothing was taken and this tween takes the ordinary path.
      if (end != n) {
        n = end - 1;
        continue;
      }
    }
    const float dt = (c.flags & kRealTime) ? dts[1] : dts[0];
    Advance(i, dt);
    if (Core(i).flags & kDead)
      FreeSlot(i);
    else
      _active[out++] = i;
  }
  _stepping = false;
  _active.resize(out);
}

// Steps one top-level tween by dt: delay first, then start, seek, onStep and, at the end,
// Finish().
void TweenEngine::Advance(uint32_t i, float dt) {
  detail::TweenCore& c = Core(i);
  if (c.flags & kFinished) return;
  if (!(c.flags & kStarted)) {
    if (ColdOf(i).delay > 0.0) {
      ColdOf(i).delay -= dt;
      if (ColdOf(i).delay > 0.0) return;
      // The time past the delay is not lost: with 0.1 s of delay left and a step of 0.25 s, the
      // tween starts 0.15 s in.
      dt = static_cast<float>(-ColdOf(i).delay);
      ColdOf(i).delay = 0.0;
    }
    StartTween(i);
  }
  const double total = TotalDuration(i);
  // An endless tween has an infinite total, so it is neither clamped here nor finished below.
  c.elapsed = std::min(c.elapsed + dt, total);
  Seek(i, c.elapsed);
  if (c.flags & kDead) return;
  Invoke(ColdOf(i).onStep);
  // onStep may have killed the tween, in which case it must not complete as well.
  if (!(c.flags & kDead) && c.elapsed >= total) Finish(i);
}

// Runs when the delay is over, so a plug's start hook sees the state of that moment, not of the
// tween's creation.
void TweenEngine::StartTween(uint32_t i) {
  detail::TweenCore& c = Core(i);
  c.flags |= kStarted;
  Cold& cold = ColdOf(i);
  if (c.flags & kSequence) {
    // The timeline is fixed now; steps' spans are read again in case they changed.
    double end = cold.sequenceEnd;
    for (SequenceItem& item : cold.items) {
      if (item.child != kNone) item.end = item.start + SpanOf(item.child);
      end = std::max(end, item.child != kNone ? item.end : item.start);
    }
    // end began at sequenceEnd, so a trailing interval still counts, and a changed step can
    // lengthen the timeline but not shorten it.
    c.duration = static_cast<float>(end);
    c.invDuration = end > 0.0 ? static_cast<float>(1.0 / end) : 0.0f;
    cold.sequenceLoop = -1;
    cold.sequenceAt = 0.0;
  } else if (cold.ops && cold.ops->start) {
    cold.ops->start(c);
  }
  RefreshFastPath(i);
}

// Length of all loops without the delay; infinite for a negative loop count.
double TweenEngine::TotalDuration(uint32_t i) const {
  const detail::TweenCore& c = Core(i);
  if (ColdOf(i).loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(c.duration) * std::max(ColdOf(i).loops, 1);
}

double TweenEngine::LoopLength(uint32_t i) const {
  const detail::TweenCore& c = Core(i);
  // Until a sequence starts, its duration field is still 0, so its length is worked out from the
  // steps instead.
  if (!(c.flags & kSequence) || (c.flags & kStarted)) return c.duration;
  double length = ColdOf(i).sequenceEnd;
  for (const SequenceItem& item : ColdOf(i).items)
    length = std::max(length, item.child != kNone ? item.start + SpanOf(item.child) : item.start);
  return length;
}

double TweenEngine::SpanOf(uint32_t i) const {
  return ColdOf(i).delay + LoopLength(i) * std::max(ColdOf(i).loops, 1);
}

void TweenEngine::Seek(uint32_t i, double time) {
  detail::TweenCore& c = Core(i);
  if (c.flags & kSequence) {
    SeekSequence(i, time);
    return;
  }
  if (!c.apply) return;
  // The last loop at p = 1 is the answer for a zero duration and for a time at or past the end;
  // the block below replaces it otherwise.
  int32_t loop = std::max(ColdOf(i).loops, 1) - 1;
  float p = 1.0f;
  if (c.duration > 0.0f) {
    const double whole = std::floor(time * c.invDuration);
    // With 3 loops of 2 s, time 5 gives whole = 2 and p = 0.5. Time 6 gives whole = 3, which is no
    // loop of this tween, so it stays at the end of loop 2 instead of jumping to the start of
    // another.
    if (ColdOf(i).loops < 0 || whole < static_cast<double>(std::max(ColdOf(i).loops, 1))) {
      // The cap keeps the cast within int32_t for endless tweens.
      loop = static_cast<int32_t>(std::min(whole, 2.0e9));
      p = static_cast<float>(time - whole * c.duration) * c.invDuration;
      p = std::clamp(p, 0.0f, 1.0f);
    }
  }
  // Odd loops run backwards, so a Yoyo with an even number of loops ends at its start value.
  if (ColdOf(i).loopType == LoopType::Yoyo && (loop & 1)) p = 1.0f - p;
  float k = Evaluate(c.ease, p);
  // Each finished loop adds one whole change: halfway through loop 2 a Linear ease gives k = 2.5.
  if (ColdOf(i).loopType == LoopType::Incremental) k += static_cast<float>(loop);
  c.apply(c, k);
}

// Splits time into a loop and a position in it, by the same rule as Seek(), then moves the
// playhead there.
void TweenEngine::SeekSequence(uint32_t i, double time) {
  detail::TweenCore& c = Core(i);
  Cold& cold = ColdOf(i);
  const double length = c.duration;
  int32_t loop = std::max(ColdOf(i).loops, 1) - 1;
  double local = length;
  if (length > 0.0) {
    const double whole = std::floor(time / length);
    if (ColdOf(i).loops < 0 || whole < static_cast<double>(std::max(ColdOf(i).loops, 1))) {
      loop = static_cast<int32_t>(std::min(whole, 2.0e9));
      local = std::clamp(time - whole * length, 0.0, length);
    }
  }
  const bool yoyo = ColdOf(i).loopType == LoopType::Yoyo;
  if (loop != cold.sequenceLoop) {
    if (cold.sequenceLoop >= 0 && loop > cold.sequenceLoop) {
      // Finish the loop we were in, then start the new one from its start values.
      MoveSequenceTo(i, yoyo && (cold.sequenceLoop & 1) ? 0.0 : length);
      if (c.flags & kDead) return;
      // A Yoyo is not rewound, since its next loop begins where this one ended. The done marks are
      // cleared for either kind, so steps and callbacks can fire again.
      if (!yoyo) Rewind(i);
      for (SequenceItem& item : cold.items) item.done = false;
    }
    cold.sequenceLoop = loop;
  }
  MoveSequenceTo(i, yoyo && (loop & 1) ? length - local : local);
}

// Moves the playhead within one loop. Forward, items run in start order, so of overlapping steps
// the later one has the last word; backward, the order is reversed, so the earlier one has.
void TweenEngine::MoveSequenceTo(uint32_t i, double to) {
  Cold& cold = ColdOf(i);
  const double from = cold.sequenceAt;
  // Callbacks may kill the sequence (its items then stay until it is freed).
  auto& items = cold.items;
  if (to >= from) {
    for (size_t n = 0; n < items.size() && !(Core(i).flags & kDead); ++n) {
      SequenceItem& item = items[n];
      if (item.start > to) continue;
      if (item.child == kNone) {
        if (!item.done) {
          // Marked before the call, so a callback that completes its own sequence does not run
          // itself again.
          item.done = true;
          Invoke(item.callback);
        }
      } else if (!item.done) {
        SeekStep(item, to - item.start, true);
      }
    }
  } else {
    for (size_t n = items.size(); n-- > 0 && !(Core(i).flags & kDead);) {
      SequenceItem& item = items[n];
      // Callbacks do not fire backward, and steps the playhead had not reached have nothing to
      // undo.
      if (item.child == kNone || item.start > from) continue;
      item.done = false;
      // Clamping to 0 brings a step that lies wholly after the new position back to its start.
      SeekStep(item, std::max(to - item.start, 0.0), false);
    }
  }
  cold.sequenceAt = to;
}

// local is measured from the step's place on the timeline and still contains the step's own delay:
// with a delay of 0.5 s, local 0.8 puts the step 0.3 s in.
void TweenEngine::SeekStep(SequenceItem& item, double local, bool forward) {
  const uint32_t s = item.child;
  detail::TweenCore& c = Core(s);
  if (c.flags & kDead) return;
  if (!(c.flags & kStarted)) {
    // Starting is put off until the delay has passed, so the step starts from what the steps
    // before it have left.
    if (local < ColdOf(s).delay) return;
    StartTween(s);
  }
  const double span = TotalDuration(s);
  const double at = std::clamp(local - ColdOf(s).delay, 0.0, span);
  c.elapsed = at;
  Seek(s, at);
  if (c.flags & kDead) return;
  Invoke(ColdOf(s).onStep);
  // Steps do not go through Finish(): the done mark limits onComplete to once per forward pass,
  // and the slot stays alive for further loops.
  if (forward && at >= span && !item.done && !(c.flags & kDead)) {
    item.done = true;
    Invoke(ColdOf(s).onComplete);
  }
}

void TweenEngine::Rewind(uint32_t i) {
  Cold& cold = ColdOf(i);
  for (size_t n = cold.items.size(); n-- > 0;) {
    cold.items[n].done = false;
    const uint32_t s = cold.items[n].child;
    // A step that has not started has changed nothing, so there is nothing to put back. The others
    // stay marked as started, so their start hook does not run again.
    if (s == kNone || (Core(s).flags & (kDead | kStarted)) != kStarted) continue;
    Core(s).elapsed = 0.0;
    if (Core(s).flags & kSequence)
      Rewind(s);
    else
      Seek(s, 0.0);
  }
  cold.sequenceAt = 0.0;
  // A nested sequence must look as if it had entered no loop, or its next seek would first play
  // out the old one. The outermost sequence gets its loop number from SeekSequence().
  if (Core(i).flags & kNested) cold.sequenceLoop = -1;
}

void TweenEngine::SeekEnd(uint32_t i) {
  detail::TweenCore& c = Core(i);
  // Completing a tween still in its delay starts it now and skips the rest of the wait.
  if (!(c.flags & kStarted)) StartTween(i);
  double end = TotalDuration(i);
  if (!std::isfinite(end)) {
    // For ever: the end of the loop under way.
    const double length = c.duration;
    // With loops of 1 s and 2.5 s elapsed, this gives 3.
    end = length > 0.0 ? (std::floor(c.elapsed / length) + 1.0) * length : 0.0;
    // Stops a millionth of a loop short, at 2.999999, because exactly 3 would count as the start
    // of the next loop and show the start value. An Incremental tween has the same value on both
    // sides of that border.
    if (ColdOf(i).loopType != LoopType::Incremental && length > 0.0) end -= length * 1e-6;
  }
  c.elapsed = end;
  Seek(i, end);
}

// onComplete runs while the tween is still alive, so its handle works inside the callback, even to
// kill it.
void TweenEngine::Finish(uint32_t i) {
  Invoke(ColdOf(i).onComplete);
  detail::TweenCore& c = Core(i);
  if (c.flags & kDead) return;
  if (c.flags & kNoAutoKill) {
    c.flags |= kFinished;
    RefreshFastPath(i);
  } else {
    KillSlot(i, false);
  }
}

// With complete, seeks to the end and runs onComplete first. Either may kill this tween through a
// callback, so kDead is tested after both to keep onKill from running twice.
void TweenEngine::KillSlot(uint32_t i, bool complete) {
  detail::TweenCore& c = Core(i);
  if (c.flags & kDead) return;
  if (complete && !(c.flags & kFinished)) {
    SeekEnd(i);
    if (c.flags & kDead) return;
    Invoke(ColdOf(i).onComplete);
    if (c.flags & kDead) return;
  }
  // Dead at once (handles stop matching); the slot is freed by the next step pass, or with
  // its sequence.
  c.flags = static_cast<uint16_t>((c.flags | kDead) & ~kFastPath);
  c.generation = NextGeneration();
  Cold& cold = ColdOf(i);
  UnlinkTarget(i);
  for (SequenceItem& item : cold.items)
    if (item.child != kNone) {
      // Steps die with their sequence without running their own onKill.
      Core(item.child).flags |= kDead;
      UnlinkTarget(item.child);
      Core(item.child).generation = NextGeneration();
    }
  // Comes last, when the handle no longer matches and the target is unlinked, so killing the same
  // tween or target again from the callback does not lead back here.
  Invoke(cold.onKill);
}

// Exceptions stop here and are logged, so one failing callback does not cut short the step pass
// for the other tweens.
void TweenEngine::Invoke(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Write(LogType::Exception, fmt::format("TweenEngine: a tween callback threw: {}", e.what()));
  } catch (...) {
    Log::Write(LogType::Exception, "TweenEngine: a tween callback threw");
  }
}

// Steps inside sequences are reached too, because they stay linked to their target when added;
// their sequence plays on without them.
int TweenEngine::KillTarget(ObjectHandle target, bool complete) {
  int killed = 0;
  // Each kill unlinks its tween, so the head moves on.
  for (uint32_t i = _firstOfTarget.Get(target); i != kNone; i = _firstOfTarget.Get(target)) {
    if (ColdOf(i).target != target) break;  // defensive: never loop on a stale head
    KillSlot(i, complete);
    if (ColdOf(i).target == target) UnlinkTarget(i);  // a completion that revived it: still unlink
    ++killed;
  }
  return killed;
}

int TweenEngine::KillAll(bool complete) {
  int killed = 0;
  const auto killList = [&](const std::vector<uint32_t>& list) {
    // Walked by index with the size read each time, because callbacks may add tweens. Those land
    // in _pending, which is walked second, so they are killed as well.
    for (size_t n = 0; n < list.size(); ++n) {
      const uint32_t i = list[n];
      if (i == kNone || Core(i).flags & (kDead | kNested)) continue;
      KillSlot(i, complete);
      ++killed;
    }
  };
  killList(_active);
  killList(_pending);
  return killed;
}

void TweenEngine::OnObjectDestroyed(Object& object) { KillTarget(object.handle(), false); }

bool TweenEngine::IsPlaying(Tween t) const {
  const uint32_t i = Find(t);
  return i != kNone && !(Core(i).flags & kFinished);
}

void TweenEngine::SetDelay(Tween t, float seconds) {
  const uint32_t i = Find(t);
  // Ignored once the tween has started, as the delay is used up by then.
  if (i == kNone || (Core(i).flags & kStarted)) return;
  ColdOf(i).delay = seconds > 0.0f ? seconds : 0.0;
}

void TweenEngine::SetEase(Tween t, Ease ease) {
  if (const uint32_t i = Find(t); i != kNone) Core(i).ease = ease;
}

void TweenEngine::SetLoops(Tween t, int32_t loops, LoopType type) {
  const uint32_t i = Find(t);
  if (i == kNone) return;
  // Any negative count means for ever, and 0 becomes 1.
  ColdOf(i).loops = loops < 0 ? -1 : std::max(loops, 1);
  ColdOf(i).loopType = type;
  RefreshFastPath(i);
}

void TweenEngine::SetRealTime(Tween t, bool realTime) {
  const uint32_t i = Find(t);
  if (i == kNone) return;
  detail::TweenCore& c = Core(i);
  // Leaves the fast path alone, since run() is handed both the scaled and the unscaled step.
  c.flags = realTime ? (c.flags | kRealTime) : (c.flags & ~kRealTime);
}

void TweenEngine::SetTarget(Tween t, ObjectHandle target) {
  const uint32_t i = Find(t);
  if (i == kNone) return;
  // Must come before the new target is stored, because unlinking finds the list through the old
  // one.
  UnlinkTarget(i);
  ColdOf(i).target = target;
  if (!target.IsNull()) LinkTarget(i);
}

void TweenEngine::SetAutoKill(Tween t, bool autoKill) {
  const uint32_t i = Find(t);
  if (i == kNone) return;
  detail::TweenCore& c = Core(i);
  c.flags = autoKill ? (c.flags & ~kNoAutoKill) : (c.flags | kNoAutoKill);
}

void TweenEngine::SetCallback(Tween t, Callback which, std::function<void()>&& callback) {
  const uint32_t i = Find(t);
  if (i == kNone) return;
  Cold& cold = ColdOf(i);
  // A swap: the replaced callback dies with the caller's argument, after this returns.
  (which == Callback::Complete ? cold.onComplete
   : which == Callback::Kill   ? cold.onKill
                               : cold.onStep)
      .swap(callback);
  // A tween with onStep has to leave the fast path, and may return to it when the callback is
  // removed.
  if (which == Callback::Step) RefreshFastPath(i);
}

void TweenEngine::Kill(Tween t, bool complete) {
  if (const uint32_t i = Find(t); i != kNone) KillSlot(i, complete);
}

// Does not run onStep for the jump, and does nothing to a tween that has already finished.
void TweenEngine::Complete(Tween t) {
  const uint32_t i = Find(t);
  if (i == kNone || (Core(i).flags & kFinished)) return;
  SeekEnd(i);
  if (!(Core(i).flags & kDead)) Finish(i);
}

float TweenEngine::Duration(Tween t, bool withLoops) const {
  const uint32_t i = Find(t);
  if (i == kNone) return 0.0f;
  const double length = LoopLength(i);
  if (!withLoops) return static_cast<float>(length);
  return ColdOf(i).loops < 0 ? std::numeric_limits<float>::infinity()
                             : static_cast<float>(length * std::max(ColdOf(i).loops, 1));
}

// Places a step, a callback or a gap on the timeline of a sequence that has neither started nor
// become a step itself.
void TweenEngine::AddStep(Sequence s, Place where, float time, Tween step, std::function<void()> callback) {
  const uint32_t q = Find(s);
  if (q == kNone || !(Core(q).flags & kSequence)) return;
  if (Core(q).flags & (kStarted | kNested)) {
    Log::Error("Sequence: steps can only be added before the sequence starts");
    return;
  }
  Cold& cold = ColdOf(q);
  if (where == Place::Interval) {
    // A gap needs no item; it only moves the end, where the next Append goes.
    cold.sequenceEnd += std::max(time, 0.0f);
    return;
  }
  SequenceItem item;
  if (where == Place::Callback || where == Place::InsertCallback) {
    item.start = where == Place::Callback ? cold.sequenceEnd : std::max(time, 0.0f);
    item.callback = std::move(callback);
    cold.sequenceEnd = std::max(cold.sequenceEnd, item.start);
  } else {
    const uint32_t c = Find(step);
    // Also refuses the sequence itself as its own step.
    if (c == kNone || c == q || (Core(c).flags & (kStarted | kNested))) {
      Log::Error("Sequence: a step must be a new tween, not started and in no other sequence");
      return;
    }
    if (ColdOf(c).loops < 0) {
      Log::Warning("Sequence: a step cannot loop for ever inside a sequence; it plays once");
      ColdOf(c).loops = 1;
    }
    // Taken off the engine's lists, or it would be stepped on its own as well as by the sequence.
    Unqueue(c);
    Core(c).flags = static_cast<uint16_t>((Core(c).flags | kNested) & ~kFastPath);
    item.child = c;
    // Append A (1 s), Join B (2 s), Append C (0.5 s): A and B start at 0, the end becomes 2, so C
    // runs from 2 to 2.5.
    item.start = where == Place::Append ? cold.sequenceEnd
                 : where == Place::Join ? cold.lastAppendStart
                                        : std::max(time, 0.0f);
    item.end = item.start + SpanOf(c);
    // Insert moves this too, so a Join after it starts together with the inserted step.
    if (where != Place::Join) cold.lastAppendStart = item.start;
    cold.sequenceEnd = std::max(cold.sequenceEnd, item.end);
  }
  // Kept in start order, later additions after earlier ones at the same time.
  auto at = std::upper_bound(cold.items.begin(), cold.items.end(), item.start,
                             [](double t, const SequenceItem& e) { return t < e.start; });
  cold.items.insert(at, std::move(item));
}

// Searches from the back and stops at the first match, _pending before _active.
void TweenEngine::Unqueue(uint32_t i) {
  // The sequence steps it from now on. Usually it is the tween made last.
  for (auto* list : {&_pending, &_active}) {
    for (size_t n = list->size(); n-- > 0;) {
      if ((*list)[n] != i) continue;
      // Mid-step the list must keep its layout: leave a hole the pass skips.
      if (_stepping && list == &_active)
        (*list)[n] = kNone;
      else
        list->erase(list->begin() + static_cast<ptrdiff_t>(n));
      return;
    }
  }
}

}  // namespace engine
