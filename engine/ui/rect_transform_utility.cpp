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

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const CanvasCamera* camera, Vector3& worldPoint) {
  worldPoint = Vector3(0.0f);
  const ScreenRay ray = ScreenPointToRay(camera, screenPoint);
  const Transform& t = rect.transform();
  const Vector3 normal = t.forward();
  const float denom = glm::dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-6f) return false;
  const float distance = glm::dot(t.position() - ray.origin, normal) / denom;
  // Without a camera the ray is a line through the screen point: the plane may lie either side.
  if (camera && distance < 0.0f) return false;
  worldPoint = ray.origin + ray.direction * distance;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const CanvasCamera* camera, Vector2& localPoint) {
  localPoint = Vector2(0.0f);
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = Vector2(rect.transform().InverseTransformPoint(world));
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
