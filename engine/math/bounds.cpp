/*
 * Grows, tests and transforms boxes by converting centre and half-size to corners and back through
 * FromMinMax.
 */
#include "engine/math/bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

void Bounds::Encapsulate(Vector3 point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes overlap only if their ranges meet on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& box) {
  const Vector3 lo = box.min(), hi = box.max();
  const Vector3 first = MultiplyPoint(m, lo);
  // Starts at a real corner, because a default box would pull the origin into the result.
  Bounds out{first, Vector3(0.0f)};
  // Each bit of i picks low or high on one axis: i = 5 gives hi.x, lo.y, hi.z.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(MultiplyPoint(m, {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

}  // namespace engine
