#pragma once
// A half-line from an origin along a unit direction.
#include "engine/math/vector.h"

namespace engine {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised (a zero direction stays zero and hits nothing).
  Ray(Vector3 o, Vector3 d) : origin(o), direction(Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
