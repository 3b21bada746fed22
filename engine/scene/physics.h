#pragma once
// Ray casts against the enabled colliders of the current world.
#include "engine/math/vector.h"
#include "engine/scene/collider.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
  static constexpr int kAllLayers = -1;

  // The nearest hit among colliders whose layer is in layerMask, at most maxDistance away.
  // Triggers count when the mode says Collide, or UseGlobal with queriesHitTriggers on.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  // Triggers hit, gravity (0, -9.81, 0).
  static void Reset();
};

}  // namespace engine
