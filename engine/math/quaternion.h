#pragma once
// Rotations. Euler angles are degrees applied about z, then x, then y (so Euler(x, y, z) ==
// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)). A product a * b applies b
// first: AngleAxis(v) * start turns start further about the world axes.
#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.h"

namespace engine {

using Quaternion = glm::quat;

namespace Quaternions {
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};
}

Quaternion Euler(Vector3 degrees);
Quaternion Euler(float x, float y, float z);
// Euler angles of q in degrees, each in [0, 360).
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotation whose forward (z) looks along forward with up as close to up as possible;
// identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vectors::up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped, shortest path
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion Inverse(Quaternion q);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
float Angle(Quaternion a, Quaternion b);  // degrees between two rotations
float Dot(Quaternion a, Quaternion b);

}  // namespace engine
