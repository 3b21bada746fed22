#pragma once
// A shape that ray casts can hit. Its layer is its object's layer. A trigger collider is hit only
// when the query asks for triggers. Shapes follow their object's position, rotation and scale. A
// ray that starts inside a box or sphere does not hit it.
#include <limits>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/scene/ray.h"
#include "engine/scene/raycast_hit.h"

namespace engine {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  int layer() const;
  // Casts the ray against this collider only, whatever its layer or trigger flag; true on a hit
  // at most maxDistance away. A miss clears hit.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const;
  // The shape's box in world space.
  virtual Bounds bounds() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The nearest hit at a distance in [0, maxDistance]; fills point, normal and distance.
  virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

// An oriented box: center and size in the object's space.
class BoxCollider : public Collider {
 public:
  Vector3 center{0.0f};
  Vector3 size{1.0f};

  Bounds bounds() const override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A sphere: center in the object's space; the radius grows with the largest scale axis.
class SphereCollider : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;

  Bounds bounds() const override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  float WorldRadius() const;  // the radius grown by the largest scale axis
};

// An unbounded plane through the object's position, normal along the object's up; hit from
// either side. Its bounds are an empty box at its position (it has no finite one).
class PlaneCollider : public Collider {
 public:
  Bounds bounds() const override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
