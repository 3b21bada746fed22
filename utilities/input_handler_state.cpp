/*
 * Returns a mutable reference into a static slot, so writes by one handler function are seen by
 * the next.
 */
#include "utilities/input_handler_state.h"

#include "engine/core/world_local.h"
#include "engine/scene/camera.h"
#include "utilities/input_handler.h"

namespace Orvane::Utility::GenericUtilities::detail {

InputHandlerState& InputState() {
  static engine::WorldLocal<InputHandlerState> slot;
  return slot.Get();
}

}  // namespace Orvane::Utility::GenericUtilities::detail
