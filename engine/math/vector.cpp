/*
 * Vector helpers over GLM that guard the divisions by length, so very short input gives a defined
 * result. Angles are in degrees, and ProjectOnPlane is what remains after Project.
 */
#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Vector2 Normalized(Vector2 v) {
  const float len = glm::length(v);
  // Vectors no longer than 1e-5 also become zero, since their direction is mostly rounding error.
  return len > 1e-5f ? v / len : Vector2{0.0f, 0.0f};
}

Vector3 Normalized(Vector3 v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vectors::zero;
}

float Magnitude(Vector3 v) { return glm::length(v); }
float Distance(Vector3 a, Vector3 b) { return glm::length(b - a); }
float Distance(Vector2 a, Vector2 b) { return glm::length(b - a); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 delta = target - current;
  const float dist = glm::length(delta);
  // The zero test matters when maxDistance is negative: equal points would otherwise divide 0 by
  // 0.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + delta / dist * maxDistance;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  const float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

Vector2 ClampMagnitude(Vector2 v, float maxLength) {
  const float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

float Angle(Vector3 from, Vector3 to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding may carry the cosine of parallel vectors just past 1, which acos turns into NaN.
  const float cosine = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(cosine) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float angle = Angle(from, to);
  // Turning from forward to right about up is +90, since their cross product is up; the reverse is
  // -90.
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Project(Vector3 v, Vector3 onNormal) {
  const float sqr = glm::dot(onNormal, onNormal);
  if (sqr < kEpsilon) return Vectors::zero;
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
  // 0) is 2 * 6 / 4 = 3 along x.
  return onNormal * (glm::dot(v, onNormal) / sqr);
}

Vector3 Reflect(Vector3 direction, Vector3 normal) {
  // Expects a unit normal; its length would enter the result squared.
  return direction - 2.0f * glm::dot(direction, normal) * normal;
}

Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }

}  // namespace engine
