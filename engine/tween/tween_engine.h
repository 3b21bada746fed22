#pragma once
// The world's tween engine. It steps in the frame's tween phase (after Update and the routines):
// scaled tweens by the scaled delta, real-time ones by the unscaled delta; delayed calls fire
// there. A tween created during a frame is first stepped in the next frame's tween phase, so its
// delay and duration count from the frame it was made in. Tweens run in creation order.
// Storage is pooled in fixed chunks: creating and killing allocates nothing once warm, and a
// record never moves while callbacks run. Each target has its own list of tweens, so killing
// by target costs the target's tweens only; a destroyed target's tweens die with it, unapplied.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/routines/object_table.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class Clock;
class TweenEngine;
class World;

namespace detail {

struct TweenCore;
using TweenApply = void (*)(TweenCore& core, float k);
// Steps the run of fast-path tweens of one plug type that starts at position n of the active
// list, keeping them at out; returns the position of the first one it did not step.
using TweenRun = size_t (*)(TweenEngine& engine, size_t n, size_t count, size_t& out, const float dt[2]);

// What a value tween does with its target; see tweens.h for the plugs.
struct TweenPlugOps {
  TweenApply apply;                  // writes the value at eased progress k
  TweenRun run;                      // TweenEngine::StepRun<Plug>
  void (*start)(TweenCore& core);    // reads the start value (delay over)
  void (*destroy)(TweenCore& core);  // ends the plug's lifetime
};

inline constexpr size_t kTweenPlugSize = 88;

// Stepped every frame: one cache line holds the header and a small plug (a float tween's).
struct alignas(64) TweenCore {
  double elapsed = 0.0;  // time into the tween, delay excluded
  float duration = 0.0f;
  float invDuration = 0.0f;
  TweenApply apply = nullptr;
  TweenRun run = nullptr;
  uint16_t flags = 0;
  Ease ease = Ease::OutQuad;
  uint32_t generation = 0;  // here, not in the cold part: handle checks then read this line only
  alignas(8) unsigned char plug[kTweenPlugSize];

  template <class P>
  P& Plug() {
    return *std::launder(reinterpret_cast<P*>(plug));
  }
};

}  // namespace detail

class TweenEngine : public WorldSystem {
 public:
  explicit TweenEngine(World& world);
  ~TweenEngine() override;

  // The engine of the current world (null without one). Mirrors World::Current(): the engine
  // made last is current until it is destroyed.
  // The current world's engine (null without a world).
  static TweenEngine* Current();

  // The ease new tweens get (OutQuad unless changed).
  Ease DefaultEase() const { return _defaultEase; }
  void SetDefaultEase(Ease ease) { _defaultEase = ease; }

  // A tween whose plug P is built from args in place (see tweens.h).
  template <class P, class... A>
  Tween Create(float duration, A&&... args) {
    static_assert(sizeof(P) <= detail::kTweenPlugSize, "tween plug too large: capture less");
    static_assert(alignof(P) <= 8);
    const uint32_t index = NewTween(&P::kOps, duration);
    ::new (static_cast<void*>(Core(index).plug)) P{std::forward<A>(args)...};
    return Handle(index);
  }
  // A call after delay seconds (of real time unless realTime is false).
  Tween DelayedCall(float delay, std::function<void()> callback, bool realTime = true);
  Sequence CreateSequence();

  // Makes room for this many tweens at once, targeting any of the objects that exist now, so
  // creating up to that many allocates nothing.
  void Reserve(size_t tweens);

  // Kills every tween whose target is the object; with complete, each completes first.
  // Returns how many died.
  int KillTarget(ObjectHandle target, bool complete = false);
  int KillAll(bool complete = false);
  // Live tweens and sequences at the top level (steps inside sequences not counted).
  size_t ActiveCount() const;

  void StepTweens() override;
  void OnObjectDestroyed(Object& object) override;

  // Used by the handles.
  enum class Place : uint8_t { Append, Join, Insert, Interval, Callback, InsertCallback };
  enum class Callback : uint8_t { Complete, Kill, Step };
  bool IsAlive(Tween t) const { return Find(t) != kNone; }
  bool IsPlaying(Tween t) const;
  void SetDelay(Tween t, float seconds);
  void SetEase(Tween t, Ease ease);
  void SetLoops(Tween t, int32_t loops, LoopType type);
  void SetRealTime(Tween t, bool realTime);
  void SetTarget(Tween t, ObjectHandle target);
  void SetAutoKill(Tween t, bool autoKill);
  // Takes callback's content; callback is left with the one it replaces.
  void SetCallback(Tween t, Callback which, std::function<void()>&& callback);
  void Kill(Tween t, bool complete);
  void Complete(Tween t);
  float Duration(Tween t, bool withLoops) const;
  void AddStep(Sequence s, Place where, float time, Tween step, std::function<void()> callback);

  // The fast path of plug P, inlined: no indirect call per tween (see detail::TweenRun).
  template <class P>
  static size_t StepRun(TweenEngine& e, size_t n, size_t count, size_t& outRef, const float dt[2]) {
    size_t out = outRef;  // in a register: through the reference it would chain every iteration
    for (; n < count; ++n) {
      const uint32_t i = e._active[n];  // read fresh: a setter may create tweens and move the list
      if (i == kNone) break;
      detail::TweenCore& c = e.Core(i);
      if (c.apply != &P::Apply || (c.flags & (kFastPath | kDead | kNested)) != kFastPath) break;
      const double t = c.elapsed + dt[(c.flags & kRealTime) ? 1 : 0];
      if (!(t < c.duration)) break;
      c.elapsed = t;
      P::Apply(c, Evaluate(c.ease, static_cast<float>(t) * c.invDuration));
      e._active[out++] = i;
    }
    outRef = out;
    return n;
  }

 private:
  enum Flag : uint16_t {
    kStarted = 1 << 0,
    kDead = 1 << 1,
    kNested = 1 << 2,  // a step of a sequence: the sequence steps it
    kSequence = 1 << 3,
    kRealTime = 1 << 4,
    kFinished = 1 << 5,  // reached its end with auto-kill off
    kNoAutoKill = 1 << 6,
    kFastPath = 1 << 7,  // started plain tween of one loop without step callback
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  struct SequenceItem {
    double start = 0.0;
    double end = 0.0;
    uint32_t child = kNone;  // a step, or none for a callback
    std::function<void()> callback;
    bool done = false;  // this loop: the step reached its end, or the callback fired
  };
  // Read and written outside the hot loop. Making a plain tween touches the first line only.
  struct alignas(64) Cold {
    std::function<void()> onComplete;
    const detail::TweenPlugOps* ops = nullptr;
    double delay = 0.0;  // left to wait
    int64_t createdFrame = 0;
    int32_t loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    // Second line: target links and the other callbacks.
    ObjectHandle target;
    uint32_t prevOfTarget = kNone, nextOfTarget = kNone;
    std::function<void()> onKill, onStep;
    // Sequences only; set up when one is made.
    std::vector<SequenceItem> items;
    double lastAppendStart = 0.0;
    double sequenceEnd = 0.0;  // timeline length while building
    double sequenceAt = 0.0;   // playhead within the current loop
    int32_t sequenceLoop = -1;
  };

  detail::TweenCore& Core(uint32_t i) { return _cores[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const detail::TweenCore& Core(uint32_t i) const { return _cores[i >> kChunkBits][i & (kChunkSize - 1)]; }
  Cold& ColdOf(uint32_t i) { return _colds[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const Cold& ColdOf(uint32_t i) const { return _colds[i >> kChunkBits][i & (kChunkSize - 1)]; }
  Tween Handle(uint32_t i) const { return Tween(i, Core(i).generation); }
  uint32_t Find(Tween t) const;

  uint32_t NewSlot();
  void AddChunk();  // room for kChunkSize more slots
  uint32_t NewTween(const detail::TweenPlugOps* ops, float duration);
  void FreeSlot(uint32_t i);
  void LinkTarget(uint32_t i);
  void UnlinkTarget(uint32_t i);
  void RefreshFastPath(uint32_t i);

  void MergePending();
  void Advance(uint32_t i, float dt);
  void StartTween(uint32_t i);
  double TotalDuration(uint32_t i) const;
  double LoopLength(uint32_t i) const;
  double SpanOf(uint32_t i) const;  // delay + all loops, for a step inside a sequence
  void Seek(uint32_t i, double time);
  void SeekSequence(uint32_t i, double time);
  void MoveSequenceTo(uint32_t i, double to);
  void SeekStep(SequenceItem& item, double local, bool forward);
  void Unqueue(uint32_t i);
  void Rewind(uint32_t i);
  void SeekEnd(uint32_t i);
  void Finish(uint32_t i);
  void KillSlot(uint32_t i, bool complete);
  void Invoke(const std::function<void()>& callback);

  Clock& _clock;
  std::vector<std::unique_ptr<detail::TweenCore[]>> _cores;
  std::vector<std::unique_ptr<Cold[]>> _colds;
  std::vector<uint32_t> _freeSlots;
  std::vector<uint32_t> _active;   // top-level tweens, in creation order
  std::vector<uint32_t> _pending;  // created since the last step
  std::vector<uint32_t> _pendingKeep;
  ObjectTable<uint32_t> _firstOfTarget{kNone};
  uint32_t _slotCount = 0;
  bool _stepping = false;
  Ease _defaultEase = Ease::OutQuad;
};

}  // namespace engine
