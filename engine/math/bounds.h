#pragma once
// Axis-aligned 3-D box given by its centre and half-size.
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace engine {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  static Bounds FromMinMax(Vector3 min, Vector3 max);
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Grows the box to hold the point.
  void Encapsulate(Vector3 point);
  // Grows the box to hold another box.
  void Encapsulate(const Bounds& other);
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
};

// The axis-aligned box around the eight corners of box transformed by m.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& box);

}  // namespace engine
