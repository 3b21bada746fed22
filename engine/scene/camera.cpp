/*
 * Registers enabled cameras with their world's scene system and converts points between world,
 * viewport and screen space. Viewport space is the hub: screen conversions only scale by the pixel
 * size, while WorldToViewportPoint and ViewportToWorldPoint do the perspective arithmetic directly
 * and are inverses away from depth 0. Rays are built on top of them.
 */
#include "engine/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_system.h"
#include "engine/services/screen.h"

namespace engine {
namespace {
// An authored field of view of 0 or 180 degrees has no projection; keep the numbers finite.
float TanHalfFov(float fieldOfView) { return std::tan(Clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad); }
}  // namespace

Camera* Camera::main() {
  SceneSystem* scene = SceneSystem::Current();
  return scene ? scene->cameras.Find([](const Camera& c) { return c.isMainCamera; }) : nullptr;
}

void Camera::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->cameras.Add(this);
}
void Camera::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->cameras.Remove(this);
}

int Camera::pixelWidth() const { return Screen::Current().width(); }
int Camera::pixelHeight() const { return Screen::Current().height(); }

// A screen without height falls back to 1, which avoids dividing by zero.
float Camera::aspect() const {
  if (_aspect > 0.0f) return _aspect;
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Unit scale is used on purpose: the object's own scale must not stretch the view.
  return glm::inverse(TRS(t.position(), t.rotation(), Vectors::one));
}

Matrix4x4 Camera::projectionMatrix() const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Far is kept beyond near, since equal planes would make the projection divide by zero.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(Clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad, aspect(), nearPlane, farPlane);
}

// With a 90 degree field of view and aspect 2, the camera-space point (2, 1, 2) gives x = 2 / (2 *
// 1 * 2) = 0.5 and y = 0.5, so the viewport point is (0.75, 0.75, 2). Behind the camera x and y
// come out mirrored, so check that z is positive.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 v = MultiplyPoint(worldToCameraMatrix(), world);
  const float tanHalf = TanHalfFov(fieldOfView);
  // A point at depth 0 has no projection; keep the numbers finite.
  const float z = std::fabs(v.z) > 1e-7f ? v.z : 1e-7f;
  const float x = v.x / (z * tanHalf * aspect());
  const float y = v.y / (z * tanHalf);
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, v.z};
}

// Undoes the example above: x 0.75 at depth 2 becomes 0.5 * 2 * 1 * 2 = 2. At depth 0 each point
// collapses to the camera's position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const float tanHalf = TanHalfFov(fieldOfView);
  const float z = viewport.z;
  const Vector3 local{(viewport.x * 2.0f - 1.0f) * z * tanHalf * aspect(),
                      (viewport.y * 2.0f - 1.0f) * z * tanHalf, z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  // At least one pixel is assumed, so an empty screen does not divide by zero.
  const float w = static_cast<float>(std::max(pixelWidth(), 1));
  const float h = static_cast<float>(std::max(pixelHeight(), 1));
  return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
          viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Sight lines meet at the camera's position, so the offset from there to the near-plane point is
// the ray's direction. The z passed in is ignored.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
