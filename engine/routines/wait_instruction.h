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
#include <utility>

#include "engine/routines/inline_function.h"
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

struct WaitInstruction {
  WaitKind kind = WaitKind::NextFrame;
  float seconds = 0.0f;
  int32_t frames = 1;
  RoutineHandle routine;
  InlineFunction<bool()> condition;
};

inline WaitInstruction NextFrame() { return {}; }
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
// The condition is kept inside the instruction (no allocation); capture by reference.
template <class F>
WaitInstruction WaitUntil(F&& condition) {
  WaitInstruction w;
  w.kind = WaitKind::Until;
  w.condition = std::forward<F>(condition);
  return w;
}
template <class F>
WaitInstruction WaitWhile(F&& condition) {
  WaitInstruction w;
  w.kind = WaitKind::While;
  w.condition = std::forward<F>(condition);
  return w;
}
inline WaitInstruction WaitForRoutine(RoutineHandle routine) {
  WaitInstruction w;
  w.kind = WaitKind::Routine;
  w.routine = routine;
  return w;
}

}  // namespace engine
