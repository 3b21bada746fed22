#pragma once
// What a routine yields: when it wants to go on. Every wait lasts at least until the next
// resume point of its kind (a yield never resumes inside the frame step that made it, except the
// end-of-frame and physics-step waits, which resume at the next such point of the frame).
//   co_yield NextFrame();                    after the next frame's Update
//   co_yield WaitForFrames(3);               three frames later (n <= 1: next frame)
//   co_yield WaitForSeconds(0.5f);           scaled game time (stands still at time scale 0)
//   co_yield WaitForSecondsRealtime(0.5f);   unscaled time
//   co_yield WaitForFixedUpdate();           after the next physics step
//   co_yield WaitForEndOfFrame();            after this frame's rendering
//   co_yield WaitUntil([&] { return ready; });  checked once per frame, after Update
//   co_yield WaitWhile([&] { return busy; });
//   co_yield WaitForRoutine(other);          until another started routine has ended
//   co_yield Child();                        runs a nested routine to its end, then goes on
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/routines/routine_handle.h"

namespace engine {

enum class WaitKind : uint8_t {
  NextFrame,
  Frames,
  Seconds,
  SecondsRealtime,
  FixedUpdate,
  EndOfFrame,
  Until,
  While,
  Routine,
};

// Small on purpose: the yielded instruction lives in the routine's frame while it waits.
struct WaitInstruction {
  struct RoutineRef {  // a RoutineHandle, trivially constructible for the union
    uint32_t index, generation;
  };

  WaitKind kind = WaitKind::NextFrame;
  union {
    int32_t frames = 1;  // Frames
    float seconds;       // Seconds, SecondsRealtime
  };
  union {
    bool (*test)(const void* state) = nullptr;  // Until, While: test(state)
    RoutineRef routine;                         // Routine
  };
  const void* state = nullptr;  // points into the instruction that holds the callable
};

// An instruction holding its condition callable; copies point at their own callable.
template <class F>
struct ConditionWait : WaitInstruction {
  F fn;

  ConditionWait(WaitKind k, F f) : fn(std::move(f)) {
    kind = k;
    Bind();
  }
  ConditionWait(const ConditionWait& o) : WaitInstruction(o), fn(o.fn) { Bind(); }
  ConditionWait& operator=(const ConditionWait&) = delete;

 private:
  void Bind() {
    state = &fn;
    test = [](const void* s) -> bool { return static_cast<bool>((*static_cast<const F*>(s))()); };
  }
};

// The next-frame wait on its own: an empty operand, so a routine that yields it keeps no
// instruction in its frame. Converts to the full instruction where one is stored.
struct NextFrameWait {
  operator WaitInstruction() const { return {}; }  // NOLINT(google-explicit-constructor)
};

inline NextFrameWait NextFrame() { return {}; }
inline WaitInstruction WaitForFrames(int32_t frames) {
  WaitInstruction w;
  w.kind = WaitKind::Frames;
  w.frames = frames;
  return w;
}
inline WaitInstruction WaitForSeconds(float seconds) {
  WaitInstruction w;
  w.kind = WaitKind::Seconds;
  w.seconds = seconds;
  return w;
}
inline WaitInstruction WaitForSecondsRealtime(float seconds) {
  WaitInstruction w;
  w.kind = WaitKind::SecondsRealtime;
  w.seconds = seconds;
  return w;
}
inline WaitInstruction WaitForFixedUpdate() {
  WaitInstruction w;
  w.kind = WaitKind::FixedUpdate;
  return w;
}
inline WaitInstruction WaitForEndOfFrame() {
  WaitInstruction w;
  w.kind = WaitKind::EndOfFrame;
  return w;
}
// The condition is kept inside the yielded instruction (no allocation).
template <class F>
ConditionWait<std::decay_t<F>> WaitUntil(F&& condition) {
  return {WaitKind::Until, std::forward<F>(condition)};
}
template <class F>
ConditionWait<std::decay_t<F>> WaitWhile(F&& condition) {
  return {WaitKind::While, std::forward<F>(condition)};
}
inline WaitInstruction WaitForRoutine(RoutineHandle routine) {
  WaitInstruction w;
  w.kind = WaitKind::Routine;
  w.routine = {routine.index, routine.generation};
  return w;
}

}  // namespace engine
