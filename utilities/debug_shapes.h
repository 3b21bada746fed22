#pragma once
// The line shapes of the debug helpers, handed to a line sink line(from, to), so debug lines,
// gizmo lines and the input handler's screen-space overlay build them alike.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/math/bounds.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace Orvane::Utility::GenericUtilities::detail {

// Two unit vectors spanning the plane normal to normal.
void CircleBasis(engine::Vector3 normal, engine::Vector3& a, engine::Vector3& b);

// segmentCount lines joining map(point(i - 1)) to map(point(i)), point(i) = center + (a sin t +
// b cos t) radius at t = i / segmentCount 2 pi; nothing for segmentCount <= 0.
template <class Map, class Line>
void Circle(engine::Vector3 center, engine::Vector3 normal, float radius, int32_t segmentCount, Map&& map,
            Line&& line) {
  if (segmentCount <= 0) return;
  engine::Vector3 a, b;
  CircleBasis(normal, a, b);
  engine::Vector3 previous{0.0f};
  for (int32_t i = 0; i <= segmentCount; ++i) {
    const float theta = static_cast<float>(i) / static_cast<float>(segmentCount) * 2.0f * engine::kPi;
    const engine::Vector3 point = map(center + (a * std::sin(theta) + b * std::cos(theta)) * radius);
    if (i > 0) line(previous, point);
    previous = point;
  }
}

// The triangle tip -> right -> left -> tip, turned so its side runs along direction x forward.
template <class Line>
void ArrowTip(engine::Vector3 bottomPoint, engine::Vector3 direction, float width, float length,
              engine::Vector3 cameraForward, Line&& line) {
  const engine::Vector3 side = engine::Normalized(glm::cross(direction, cameraForward));
  const float half = width * 0.5f;
  const engine::Vector3 tip = bottomPoint + direction * length;
  const engine::Vector3 right = bottomPoint - side * half;
  const engine::Vector3 left = bottomPoint + side * half;
  line(tip, right);
  line(right, left);
  line(left, tip);
}

// The twelve edges: the top face, the bottom face, then the four uprights.
template <class Line>
void Box(const engine::Bounds& bounds, Line&& line) {
  const engine::Vector3 lo = bounds.min(), hi = bounds.max();
  const float corners[4][2] = {{lo.x, hi.z}, {hi.x, hi.z}, {hi.x, lo.z}, {lo.x, lo.z}};
  for (float y : {hi.y, lo.y})
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      line(engine::Vector3{corners[i][0], y, corners[i][1]},
           engine::Vector3{corners[j][0], y, corners[j][1]});
    }
  for (const auto& c : corners) line(engine::Vector3{c[0], hi.y, c[1]}, engine::Vector3{c[0], lo.y, c[1]});
}

}  // namespace Orvane::Utility::GenericUtilities::detail
