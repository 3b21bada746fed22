/*
 * Builds the two unit axes that Circle sweeps its points around, for a normal of unit length.
 */
#include "utilities/debug_shapes.h"

namespace Orvane::Utility::GenericUtilities::detail {

void CircleBasis(engine::Vector3 normal, engine::Vector3& a, engine::Vector3& b) {
  // Within about 18 degrees of vertical, up is nearly parallel to the normal and their cross
  // product would shrink towards zero, so right stands in.
  const engine::Vector3 reference = std::fabs(glm::dot(normal, engine::Vectors::up)) >= 0.95f
                                        ? engine::Vectors::right
                                        : engine::Vectors::up;
  a = engine::Normalized(glm::cross(normal, reference));
  b = engine::Normalized(glm::cross(normal, a));
}

}  // namespace Orvane::Utility::GenericUtilities::detail
