#pragma once
// What a ray cast hit. A miss leaves every field zero (and the collider empty).
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // unit surface normal facing the ray
  float distance = 0.0f;
  Ref<Collider> collider;

  Collider* GetCollider() const { return collider.get(); }
};

}  // namespace engine
