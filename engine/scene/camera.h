#pragma once
// A perspective camera looking along its object's forward (+z) with y up, in the engine's
// left-handed world. Its aspect follows the installed Screen unless set. Screen points are in
// pixels with (0, 0) at the lower left; their z is the distance in front of the camera along its
// forward axis (view depth). Viewport points are the same in [0, 1].
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/scene/ray.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;  // layers drawn
  float depth = 0.0f;    // cameras draw in increasing depth
  // A candidate for main(); a UI or render-to-texture camera clears it.
  bool isMainCamera = true;

  // The first enabled camera that is a main candidate (in enable order), or null.
  static Camera* main();

  // Width over height: the set aspect, else the screen's.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  // World to camera space: x right, y up, z forward (left-handed, no flip). An OpenGL backend
  // negates z to reach its right-handed view space.
  Matrix4x4 worldToCameraMatrix() const;
  // Left-handed perspective: camera space to clip space with depth -1 at near and 1 at far.
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // The ray from the near plane through the point, away from the camera.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _aspect = 0.0f;  // 0: the screen's
};

}  // namespace engine
