#pragma once
// The unit direction of an angle in degrees (0 right, counter-clockwise).
#include <cmath>
#include <numbers>

#include "engine/math/vector.h"

namespace Orvane::UI::Widgets {

inline engine::Vector2 DirectionOf(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace Orvane::UI::Widgets
