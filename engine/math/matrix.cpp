/*
 * Builds transform matrices and applies them to points and directions.
 */
#include "engine/math/matrix.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
  // acts first.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p) {
  const glm::vec4 r = m * glm::vec4(p, 1.0f);
  return r.w != 0.0f && r.w != 1.0f ? Vector3(r) / r.w : Vector3(r);
}

// With w = 0 the translation column has no effect.
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 v) { return Vector3(m * glm::vec4(v, 0.0f)); }

}  // namespace engine
