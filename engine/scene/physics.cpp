/*
 * Casts rays by testing each registered collider of the current SceneSystem, with no spatial
 * index, so the cost grows with their number. The trigger default and gravity share one
 * PhysicsSettings held in a WorldLocal slot; particle systems read gravity from it.
 */
#include "engine/scene/physics.h"

#include "engine/core/world_local.h"
#include "engine/scene/scene_system.h"

namespace engine {
namespace {
struct PhysicsSettings {
  bool hitTriggers = true;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
};
PhysicsSettings& Settings() {
  static WorldLocal<PhysicsSettings> slot;
  return slot.Get();
}

bool TriggersCount(QueryTriggerInteraction mode) {
  return mode == QueryTriggerInteraction::Collide ||
         (mode == QueryTriggerInteraction::UseGlobal && Settings().hitTriggers);
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // Cleared first, so a miss or an absent scene never leaves an old hit behind.
  hit = {};
  SceneSystem* scene = SceneSystem::Current();
  if (!scene) return false;
  const bool withTriggers = TriggersCount(triggers);
  bool found = false;
  float limit = maxDistance;
  scene->colliders.ForEach([&](Collider& c) {
    // Each layer is one bit: layer 2 tests 1 << 2, which the default mask leaves out.
    if ((layerMask & (1 << c.layer())) == 0 || (c.isTrigger && !withTriggers)) return;
    RaycastHit candidate;
    // Each accepted hit shortens the limit for the colliders that follow. The found test is needed
    // because the cleared hit has distance 0, which no candidate could beat.
    if (c.Raycast(ray, candidate, limit) && (!found || candidate.distance < hit.distance)) {
      hit = candidate;
      limit = candidate.distance;
      found = true;
    }
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

bool Physics::queriesHitTriggers() { return Settings().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Settings().hitTriggers = hit; }
Vector3 Physics::gravity() { return Settings().gravity; }
void Physics::SetGravity(Vector3 gravity) { Settings().gravity = gravity; }
void Physics::Reset() {
  Settings().hitTriggers = true;
  Settings().gravity = {0.0f, -9.81f, 0.0f};
}

}  // namespace engine
