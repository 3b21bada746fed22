#pragma once
// What a canvas needs from a camera to convert between screen and world: the seam between the
// UI layer and the scene's cameras. A camera component that implements it can be a canvas's
// world camera; a screen-space overlay canvas uses none (screen pixels are world units).
#include "engine/math/vector.h"

namespace engine {

struct ScreenRay {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
};

class CanvasCamera {
 public:
  virtual ~CanvasCamera() = default;
  // The ray from the camera through a screen point (pixels, y up).
  virtual ScreenRay ScreenPointToRay(Vector2 screenPoint) const = 0;
  // The screen point (pixels, y up) of a world point.
  virtual Vector2 WorldToScreenPoint(Vector3 worldPoint) const = 0;
};

}  // namespace engine
