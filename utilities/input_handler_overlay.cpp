// The joystick debug overlay of the input handler.
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/scene/camera.h"
#include "utilities/input_handler.h"
#include "utilities/input_handler_state.h"

namespace Orvane::Utility::GenericUtilities {

namespace {
std::vector<engine::Vector3>& Lines() {
  static std::vector<engine::Vector3> lines;
  return lines;
}
int64_t g_linesFrame = -1;
}  // namespace

const std::vector<engine::Vector3>& InputHandler::DebugLines() {
  if (g_linesFrame != engine::Time::FrameCount()) Lines().clear();
  return Lines();
}

void InputHandler::DrawCircleScreenSpace(engine::Vector3 center, engine::Vector3 normal, float radius,
                                         int32_t segmentCount) {
  engine::Camera* camera = GameCamera();
  if (segmentCount <= 0 || !camera) return;
  if (g_linesFrame != engine::Time::FrameCount()) {
    Lines().clear();
    g_linesFrame = engine::Time::FrameCount();
  }
  const engine::Vector3 reference = std::fabs(glm::dot(normal, engine::Vectors::up)) >= 0.95f
                                        ? engine::Vectors::right
                                        : engine::Vectors::up;
  const engine::Vector3 a = engine::Normalized(glm::cross(normal, reference));
  const engine::Vector3 b = engine::Normalized(glm::cross(normal, a));
  const float depth = camera->nearClipPlane + 0.1f;
  engine::Vector3 previous{0.0f};
  for (int32_t i = 0; i <= segmentCount; ++i) {
    const float theta = static_cast<float>(i) / static_cast<float>(segmentCount) * 2.0f * engine::kPi;
    const engine::Vector3 screen{center.x + (a.x * std::sin(theta) + b.x * std::cos(theta)) * radius,
                                 center.y + (a.y * std::sin(theta) + b.y * std::cos(theta)) * radius, depth};
    const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    if (i > 0) {
      Lines().push_back(previous);
      Lines().push_back(world);
    }
    previous = world;
  }
}

void InputHandler::OnGUI() {
  const auto& s = detail::InputState();
  if (!_registered || !isActiveJoystickVisual || !s.isActiveJoystick) return;
  const engine::Vector3 center{s.joystickCenter.x, s.joystickCenter.y, 0.0f};
  const engine::Vector3 knob{s.joystickPosition.x, s.joystickPosition.y, 0.0f};
  DrawCircleScreenSpace(center, engine::Vectors::forward, _currentMaxDistance, 32);
  DrawCircleScreenSpace(knob, engine::Vectors::forward, 0.2f * _currentMaxDistance, 32);
}

}  // namespace Orvane::Utility::GenericUtilities
