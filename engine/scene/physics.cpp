#include "engine/scene/physics.h"

#include "engine/scene/scene_system.h"

namespace engine {
namespace {
bool g_hitTriggers = true;
Vector3 g_gravity{0.0f, -9.81f, 0.0f};

bool TriggersCount(QueryTriggerInteraction mode) {
  return mode == QueryTriggerInteraction::Collide ||
         (mode == QueryTriggerInteraction::UseGlobal && g_hitTriggers);
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  hit = {};
  SceneSystem* scene = SceneSystem::Current();
  if (!scene) return false;
  const bool withTriggers = TriggersCount(triggers);
  bool found = false;
  float limit = maxDistance;
  scene->colliders.ForEach([&](Collider& c) {
    if ((layerMask & (1 << c.layer())) == 0 || (c.isTrigger && !withTriggers)) return;
    RaycastHit candidate;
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

bool Physics::queriesHitTriggers() { return g_hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { g_hitTriggers = hit; }
Vector3 Physics::gravity() { return g_gravity; }
void Physics::SetGravity(Vector3 gravity) { g_gravity = gravity; }
void Physics::Reset() {
  g_hitTriggers = true;
  g_gravity = {0.0f, -9.81f, 0.0f};
}

}  // namespace engine
