#include "engine/scene/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/scene_system.h"

namespace engine {

int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->colliders.Add(this);
}
void Collider::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->colliders.Remove(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  hit = {};
  if (!(maxDistance >= 0.0f) || glm::dot(ray.direction, ray.direction) < 0.5f) return false;
  if (!IntersectRay(ray, maxDistance, hit)) {
    hit = {};
    return false;
  }
  hit.collider = const_cast<Collider*>(this);
  return true;
}

Bounds BoxCollider::bounds() const {
  return TransformBounds(transform().localToWorldMatrix(), {center, glm::abs(size) * 0.5f});
}

float SphereCollider::WorldRadius() const {
  const Vector3 s = glm::abs(transform().lossyScale());
  return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const { return {transform().TransformPoint(center), Vector3(WorldRadius())}; }

Bounds PlaneCollider::bounds() const { return {transform().position(), Vector3(0.0f)}; }

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // Slab test in the object's space, where the box is axis-aligned. Distances stay in world units
  // because the local direction is not renormalised. The scale is the lossy one: a box under a
  // rotated, non-uniformly scaled parent is tested without its skew.
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return false;  // flat: nothing to hit
  const Quaternion rotation = t.rotation();
  const Quaternion toLocal = Inverse(rotation);
  const Vector3 o = (toLocal * (ray.origin - t.position())) / scale - center;
  const Vector3 d = (toLocal * ray.direction) / scale;
  const Vector3 half = glm::abs(size) * 0.5f;
  float tNear = 0.0f, tFar = maxDistance;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    const float entrySign = d[i] > 0.0f ? -1.0f : 1.0f;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
      sign = entrySign;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (axis < 0) return false;  // a ray that starts inside does not hit the box
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  Vector3 localNormal(0.0f);
  localNormal[axis] = sign / scale[axis];  // normals scale inversely
  hit.normal = Normalized(rotation * localNormal);
  return true;
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const float r = WorldRadius();
  const Vector3 c = transform().TransformPoint(center);
  const Vector3 oc = ray.origin - c;
  const float b = glm::dot(oc, ray.direction);
  const float cc = glm::dot(oc, oc) - r * r;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  const float root = std::sqrt(disc);
  const float t = -b - root;
  // Behind the origin, or the origin is inside: a ray that starts inside does not hit it.
  if (t < 0.0f || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = Normalized(hit.point - c);
  return true;
}

bool PlaneCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Vector3 n = transform().up();
  const float denom = glm::dot(n, ray.direction);
  if (std::fabs(denom) < 1e-9f) return false;
  const float t = glm::dot(transform().position() - ray.origin, n) / denom;
  if (t < 0.0f || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = denom < 0.0f ? n : -n;
  return true;
}

}  // namespace engine
