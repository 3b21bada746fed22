#pragma once
// A host for routines of callers without a behaviour of their own: every operation starts its
// routine on one shared host object, "CoroutineHandler", made in the active scene on first use
// and made again after it was destroyed (it does not survive a scene load, nor do its routines).
// The operations are those of CoroutineHandlerExtension:
//   CoroutineHandler::WaitForSeconds(1).OnComplete([] { ShowHint(); });
#include "engine/core/behaviour.h"
#include "engine/routines/routine.h"
#include "utilities/coroutine_handler_extension.h"
#include "utilities/coroutine_state.h"

namespace Orvane::Utility::GenericUtilities {

class CoroutineHandler : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "CoroutineHandler";

  static CoroutineState HandleCoroutine(engine::Routine routine);
  static CoroutineState WaitForFixedUpdate();
  static CoroutineState WaitForSeconds(float time);
  static CoroutineState WaitForEndOfFrame();
  static CoroutineState WaitUntil(WaitUntilDelegate callback);
  static CoroutineState UpdateForSeconds(float sec, UpdateForSecondsDelegate callback);

 private:
  // The live shared host, made when there is none.
  static CoroutineHandler& Instance();
};

}  // namespace Orvane::Utility::GenericUtilities
