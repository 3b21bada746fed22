// OrvaneHelpers::Math, OrvaneHelpers::Physics and OrvaneHelpers::Vector.
#include <cmath>

#include "engine/math/mathf.h"
#include "utilities/orvane_helpers.h"

namespace Orvane::Utility::GenericUtilities {

using engine::Vector2;
using engine::Vector3;

// For example, 5 in 0 to 10 becomes 150 in 100 to 200, and 15 becomes 250. A reversed new range
// flips the value: 2 in 0 to 10 becomes 0.8 in 1 to 0.
float OrvaneHelpers::Math::ReMap(float value, float originalMin, float originalMax, float newMin,
                                 float newMax) {
  return (value - originalMin) / (originalMax - originalMin) * (newMax - newMin) + newMin;
}

bool OrvaneHelpers::Physics::LineLineIntersection(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2,
                                                  Vector3& hitPosition) {
  hitPosition = Vector3{0.0f};
  const Vector2 da{a2.x - a1.x, a2.z - a1.z};
  const Vector2 db{b2.x - b1.x, b2.z - b1.z};
  const float denominator = da.x * db.y - da.y * db.x;
  // Segments lying on the same line end here too, even when they overlap.
  if (denominator == 0.0f) return false;  // parallel or degenerate
  const Vector2 c{b1.x - a1.x, b1.z - a1.z};
  // Solves a1 + t * da = b1 + u * db with cross products. For a from (0, 0) to (4, 0) and b from
  // (1, -1) to (1, 1), the denominator is 8, t is 0.25 and u is 0.5, so they meet at x = 1.
  const float t = (c.x * db.y - c.y * db.x) / denominator;
  if (t < 0.0f || t > 1.0f) return false;
  const float u = (da.y * c.x - da.x * c.y) / denominator;
  if (u < 0.0f || u > 1.0f) return false;
  hitPosition = a1 + (a2 - a1) * t;
  return true;
}

float OrvaneHelpers::Vector::DistanceXY(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

float OrvaneHelpers::Vector::DistanceXZ(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vector3 OrvaneHelpers::Vector::AngleToDirectionXY(float radians) {
  return engine::Normalized(Vector3{std::cos(radians), std::sin(radians), 0.0f});
}

Vector3 OrvaneHelpers::Vector::AngleToDirectionXZ(float radians) {
  return engine::Normalized(Vector3{std::cos(radians), 0.0f, std::sin(radians)});
}

// The length of direction does not matter, and the result lies between -pi and pi.
float OrvaneHelpers::Vector::DirectionXYToAngle(Vector3 direction) {
  return std::atan2(direction.y, direction.x);
}

float OrvaneHelpers::Vector::DirectionXZToAngle(Vector3 direction) {
  return std::atan2(direction.z, direction.x);
}

Vector3 OrvaneHelpers::Vector::RotatePointAroundPivot(Vector3 point, Vector3 pivot,
                                                      engine::Quaternion rotation) {
  // Moves the pivot to the origin, rotates, and moves back: (3, 0, 0) turned half round y about
  // (1, 0, 0) lands on (-1, 0, 0).
  return pivot + rotation * (point - pivot);
}

Vector3 OrvaneHelpers::Vector::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
  return RotatePointAroundPivot(point, pivot, engine::Euler(angles));
}

// The path passes the centre at factors 0, 0.5 and 1; at 0.125 it is at about (0.71 size.x,
// -size.y).
Vector2 OrvaneHelpers::Vector::SampleFromEightShape(Vector2 shapeSize, float factor) {
  return {shapeSize.x * std::sin(2.0f * engine::kPi * factor),
          -shapeSize.y * std::sin(4.0f * engine::kPi * factor)};
}

}  // namespace Orvane::Utility::GenericUtilities
