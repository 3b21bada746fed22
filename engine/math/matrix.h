#pragma once
// 4x4 matrices for transforms (column-major GLM).
#include <glm/mat4x4.hpp>

#include "engine/math/quaternion.h"

namespace engine {

using Matrix4x4 = glm::mat4;

// Translation * rotation * scale.
Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 point);
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 vector);

}  // namespace engine
