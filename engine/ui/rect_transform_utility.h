#pragma once
// Conversions between screen points (pixels, y up) and rect transforms. A null camera means a
// screen-space overlay canvas, where screen pixels are world units.
#include "engine/math/vector.h"
#include "engine/ui/canvas_camera.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
 public:
  // The ray through a screen point: from the camera, or straight along +z for no camera.
  static ScreenRay ScreenPointToRay(const CanvasCamera* camera, Vector2 screenPoint);
  static Vector2 WorldToScreenPoint(const CanvasCamera* camera, Vector3 worldPoint);
  // Where the screen point's ray meets the rectangle's plane; false when it misses the plane
  // (parallel, or behind the camera).
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const CanvasCamera* camera, Vector3& worldPoint);
  // The same point in the rectangle's local space (origin at the pivot).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const CanvasCamera* camera, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const CanvasCamera* camera);
};

}  // namespace engine
