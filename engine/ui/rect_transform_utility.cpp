#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ScreenRay RectTransformUtility::ScreenPointToRay(const CanvasCamera* camera, Vector2 screenPoint) {
  if (camera) return camera->ScreenPointToRay(screenPoint);
  return {{screenPoint.x, screenPoint.y, 0.0f}, Vectors::forward};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const CanvasCamera* camera, Vector3 worldPoint) {
  return camera ? camera->WorldToScreenPoint(worldPoint) : Vector2(worldPoint.x, worldPoint.y);
}

namespace {
// Meets the ray with the rectangle's plane (local z = 0) in local space: one matrix chain and one
// inverse per call, as hit tests run this for every graphic under a finger.
bool LocalHit(const RectTransform& rect, Vector2 screenPoint, const CanvasCamera* camera, Vector3& local) {
  const ScreenRay ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
  const Matrix4x4 toLocal = rect.transform().worldToLocalMatrix();
  const Vector3 origin = MultiplyPoint(toLocal, ray.origin);
  const Vector3 direction = MultiplyVector(toLocal, ray.direction);
  if (std::fabs(direction.z) < 1e-9f) return false;
  const float distance = -origin.z / direction.z;
  // Without a camera the ray is a line through the screen point: the plane may lie either side.
  if (camera && distance < 0.0f) return false;
  local = origin + direction * distance;
  local.z = 0.0f;
  return true;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const CanvasCamera* camera,
                                                              Vector3& worldPoint) {
  worldPoint = Vector3(0.0f);
  Vector3 local;
  if (!LocalHit(rect, screenPoint, camera, local)) return false;
  worldPoint = rect.transform().TransformPoint(local);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const CanvasCamera* camera,
                                                              Vector2& localPoint) {
  localPoint = Vector2(0.0f);
  Vector3 local;
  if (!LocalHit(rect, screenPoint, camera, local)) return false;
  localPoint = Vector2(local);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const CanvasCamera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect r = rect.rect();
  // Both edges count, so a point on the border of a full-screen panel still hits it.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
