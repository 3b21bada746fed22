#pragma once
// Starting routines on a behaviour of the caller's own (the routine lives and dies with it), and
// ready-made routines to hang a completion callback on:
//   CoroutineHandlerExtension::WaitForSeconds(*this, 2).OnComplete([this] { Open(); });
//   CoroutineHandlerExtension::UpdateForSeconds(*this, 0.5f, [this](float dt, float t) { Fade(t); });
// Every start runs the routine's first step inside the call.
#include <functional>

#include "engine/routines/routine.h"
#include "engine/routines/wait_instruction.h"
#include "utilities/coroutine_state.h"

namespace engine {
class Behaviour;
}

namespace Orvane::Utility::GenericUtilities {

// Called every frame or physics step with (deltaTime, elapsedTime); false ends the loop.
using UpdateWhileDelegate = std::function<bool(float deltaTime, float elapsedTime)>;
// The condition of WaitUntil.
using WaitUntilDelegate = std::function<bool()>;
// The step of UpdateForSeconds and FixedUpdateForSeconds: (deltaTime, timeElapsed).
using UpdateForSecondsDelegate = std::function<void(float deltaTime, float timeElapsed)>;

class CoroutineHandlerExtension {
 public:
  // A new state running routine on behaviour.
  static CoroutineState HandleCoroutine(engine::Behaviour& behaviour, engine::Routine routine);
  // Routines that wait once (the next physics step, scaled seconds, the end of the frame) and end.
  static CoroutineState WaitForFixedUpdate(engine::Behaviour& behaviour);
  static CoroutineState WaitForSeconds(engine::Behaviour& behaviour, float time);
  static CoroutineState WaitForEndOfFrame(engine::Behaviour& behaviour);
  // Waits while callback() holds (checked at once, then once a frame): it ends in the first frame
  // the callback returns false.
  static CoroutineState WaitUntil(engine::Behaviour& behaviour, WaitUntilDelegate callback);
  // Calls callback every frame, first inside this call with (frame delta, 0), last with elapsed
  // exactly sec and the delta shortened by the overshoot. A negative sec counts as 0 (one call).
  static CoroutineState UpdateForSeconds(engine::Behaviour& behaviour, float sec,
                                         UpdateForSecondsDelegate callback);
  // The same every physics step, first after one step with elapsed one step interval (or sec
  // when shorter); the deltas of all calls add up to sec.
  static CoroutineState FixedUpdateForSeconds(engine::Behaviour& behaviour, float sec,
                                              UpdateForSecondsDelegate callback);

 private:
  static engine::Routine WaitingCoroutines(engine::WaitInstruction yieldType);
  static engine::Routine UpdateWhile(UpdateWhileDelegate callback);
  static engine::Routine FixedUpdateWhile(UpdateWhileDelegate callback);
  static UpdateWhileDelegate TimedStep(float sec, UpdateForSecondsDelegate callback);
};

}  // namespace Orvane::Utility::GenericUtilities
