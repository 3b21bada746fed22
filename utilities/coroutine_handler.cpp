/*
 * Each public operation fetches the shared host through Instance() and hands it, with the caller's
 * arguments, to the function of the same name in CoroutineHandlerExtension. The host is looked up
 * at every call, so callers need no setup.
 */
#include "utilities/coroutine_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world_local.h"

namespace Orvane::Utility::GenericUtilities {
namespace {

// Returns the slot by reference, so that Instance() can store a new host in it.
engine::Ref<CoroutineHandler>& SharedInstance() {
  static engine::WorldLocal<engine::Ref<CoroutineHandler>> slot;
  return slot.Get();
}

}  // namespace

CoroutineHandler& CoroutineHandler::Instance() {
  engine::Ref<CoroutineHandler>& instance = SharedInstance();
  // Null when no host has been made yet.
  CoroutineHandler* live = instance.get();
  // A host in the middle of its destruction can no longer run anything.
  if (!live || live->IsDestroying()) {
    live = engine::GameObject::Create(kObjectName)->AddComponent<CoroutineHandler>();
    // Without this the next call would find no live host and create a second object.
    instance = live;
  }
  return *live;
}

CoroutineState CoroutineHandler::HandleCoroutine(engine::Routine routine) {
  return CoroutineHandlerExtension::HandleCoroutine(Instance(), std::move(routine));
}

CoroutineState CoroutineHandler::WaitForFixedUpdate() {
  return CoroutineHandlerExtension::WaitForFixedUpdate(Instance());
}

CoroutineState CoroutineHandler::WaitForSeconds(float time) {
  return CoroutineHandlerExtension::WaitForSeconds(Instance(), time);
}

CoroutineState CoroutineHandler::WaitForEndOfFrame() {
  return CoroutineHandlerExtension::WaitForEndOfFrame(Instance());
}

CoroutineState CoroutineHandler::WaitUntil(WaitUntilDelegate callback) {
  return CoroutineHandlerExtension::WaitUntil(Instance(), std::move(callback));
}

CoroutineState CoroutineHandler::UpdateForSeconds(float sec, UpdateForSecondsDelegate callback) {
  return CoroutineHandlerExtension::UpdateForSeconds(Instance(), sec, std::move(callback));
}

}  // namespace Orvane::Utility::GenericUtilities
