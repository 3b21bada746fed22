#include "utilities/input_handler_state.h"

#include "engine/core/access_points.h"
#include "engine/scene/camera.h"
#include "utilities/input_handler.h"

namespace Orvane::Utility::GenericUtilities::detail {

InputHandlerState& InputState() {
  static InputHandlerState state;
  return state;
}

void RegisterInputState() {
  engine::AccessPoints::Register("InputHandler", [] { InputState() = InputHandlerState{}; });
}

}  // namespace Orvane::Utility::GenericUtilities::detail
