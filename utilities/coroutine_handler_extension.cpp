/*
 * Starts routines on a given behaviour and wraps each in a CoroutineState, with HandleCoroutine as
 * the common way in. The single waits yield one instruction; the others loop on a callback that
 * returns false to end. TimedStep turns a callback without a result into such a loop condition,
 * shared by the frame and physics versions.
 */
#include "utilities/coroutine_handler_extension.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"

namespace Orvane::Utility::GenericUtilities {

CoroutineState CoroutineHandlerExtension::HandleCoroutine(engine::Behaviour& behaviour,
                                                          engine::Routine routine) {
  return CoroutineState(behaviour, std::move(routine));
}

CoroutineState CoroutineHandlerExtension::WaitForFixedUpdate(engine::Behaviour& behaviour) {
  return HandleCoroutine(behaviour, WaitingCoroutines(engine::WaitForFixedUpdate()));
}

CoroutineState CoroutineHandlerExtension::WaitForSeconds(engine::Behaviour& behaviour, float time) {
  return HandleCoroutine(behaviour, WaitingCoroutines(engine::WaitForSeconds(time)));
}

CoroutineState CoroutineHandlerExtension::WaitForEndOfFrame(engine::Behaviour& behaviour) {
  return HandleCoroutine(behaviour, WaitingCoroutines(engine::WaitForEndOfFrame()));
}

CoroutineState CoroutineHandlerExtension::WaitUntil(engine::Behaviour& behaviour,
                                                    WaitUntilDelegate callback) {
  // The condition needs neither the delta nor the elapsed time, so both are dropped.
  return HandleCoroutine(behaviour,
                         UpdateWhile([callback = std::move(callback)](float, float) { return callback(); }));
}

CoroutineState CoroutineHandlerExtension::UpdateForSeconds(engine::Behaviour& behaviour, float sec,
                                                           UpdateForSecondsDelegate callback) {
  return HandleCoroutine(behaviour, UpdateWhile(TimedStep(sec, std::move(callback))));
}

CoroutineState CoroutineHandlerExtension::FixedUpdateForSeconds(engine::Behaviour& behaviour, float sec,
                                                                UpdateForSecondsDelegate callback) {
  return HandleCoroutine(behaviour, FixedUpdateWhile(TimedStep(sec, std::move(callback))));
}

engine::Routine CoroutineHandlerExtension::WaitingCoroutines(engine::WaitInstruction yieldType) {
  co_yield yieldType;
}

// Takes the callback by value: it then lives in the coroutine frame, while a reference could
// dangle after the first suspension.
engine::Routine CoroutineHandlerExtension::UpdateWhile(UpdateWhileDelegate callback) {
  float elapsed = 0.0f;
  while (callback(engine::Time::DeltaTime(), elapsed)) {
    co_yield nullptr;
    // Added after resuming, so it is the new frame's delta.
    elapsed += engine::Time::DeltaTime();
  }
}

engine::Routine CoroutineHandlerExtension::FixedUpdateWhile(UpdateWhileDelegate callback) {
  float elapsed = 0.0f;
  co_yield engine::WaitForFixedUpdate();
  for (;;) {
    const float step = engine::Time::FixedDeltaTime();
    elapsed += step;
    if (!callback(step, elapsed)) co_return;
    co_yield engine::WaitForFixedUpdate();
  }
}

UpdateWhileDelegate CoroutineHandlerExtension::TimedStep(float sec, UpdateForSecondsDelegate callback) {
  sec = std::max(sec, 0.0f);  // a negative time would be an inverted clamp range
  return [sec, callback = std::move(callback)](float deltaTime, float timeElapsed) {
    const float clamped = std::clamp(timeElapsed, 0.0f, sec);
    // Takes the overshoot off the last delta. With sec 0.5, delta 0.2 and elapsed 0.6, the
    // callback gets (0.1, 0.5).
    callback(deltaTime - (timeElapsed - clamped), clamped);
    // Compares the unclamped time, so landing exactly on sec also ends the loop, and a sec of 0
    // stops after one call.
    return timeElapsed < sec;
  };
}

}  // namespace Orvane::Utility::GenericUtilities
