/*
 * Builds, reads back and interpolates rotations held as quaternions. Degenerate input such as a
 * zero axis or direction gives the identity rather than NaN. Inputs to the interpolation may
 * differ in sign though they describe the same rotation, so SlerpUnclamped and Angle both allow
 * for that.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

namespace {
// AngleAxis about an axis already of unit length.
Quaternion AboutUnitAxis(float degrees, Vector3 n) {
  // A quaternion holds the half angle: 90 degrees about up gives w and y of about 0.707.
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}
}  // namespace

Quaternion Euler(float x, float y, float z) {
  // A zero angle's factor is the identity and is left out: most turns are about one axis.
  Quaternion q = y != 0.0f ? AboutUnitAxis(y, Vectors::up) : Quaternions::identity;
  if (x != 0.0f) q = q * AboutUnitAxis(x, Vectors::right);
  if (z != 0.0f) q = q * AboutUnitAxis(z, Vectors::forward);
  return q;
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vector3 EulerAngles(Quaternion q) {
  // R = Ry * Rx * Rz; element (row, col) of the rotation matrix is m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float sx = std::clamp(-r12, -1.0f, 1.0f);
  float x, y, z;
  // Within about 0.26 degrees of straight up or down the terms used for y and z here nearly
  // vanish, so atan2 would work on noise.
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    x = sx > 0.0f ? kPi / 2.0f : -kPi / 2.0f;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = Normalized(axis);
  if (n == Vectors::zero) return Quaternions::identity;
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = Normalized(forward);
  if (z == Vectors::zero) return Quaternions::identity;
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {  // up parallel to forward: pick any perpendicular
    x = glm::cross(std::fabs(z.y) < 0.99f ? Vectors::up : Vectors::right, z);
  }
  x = Normalized(x);
  // With z and x perpendicular and of unit length, this y is a unit vector too and needs no
  // normalizing.
  const Vector3 y = glm::cross(z, x);
  glm::mat3 m;
  m[0] = x;
  m[1] = y;
  m[2] = z;
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = Normalized(from), b = Normalized(to);
  if (a == Vectors::zero || b == Vectors::zero) return Quaternions::identity;
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return Quaternions::identity;
  // Opposite directions make both 1 + d and the cross product vanish, so a half turn about any
  // perpendicular axis is used.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(Vectors::right, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vectors::up, a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = glm::cross(a, b);
  // The pair (1 + cos, sin * axis) is proportional to the half-angle quaternion, so normalizing
  // replaces any trigonometry.
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  // q and -q are the same rotation; flipping one takes the shorter arc.
  if (Dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Inverse(Quaternion q) { return glm::inverse(q); }

float Dot(Quaternion a, Quaternion b) { return glm::dot(a, b); }

float Angle(Quaternion a, Quaternion b) {
  const float d = std::min(std::fabs(Dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Angles below about 0.16 degrees count as 0, which makes RotateTowards land exactly on its
  // target and avoids dividing by zero there.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
