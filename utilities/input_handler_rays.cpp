// Rays from the touch point and the drag deltas measured on the surfaces they hit.
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/physics.h"
#include "engine/scene/raycast_hit.h"
#include "utilities/input_handler.h"
#include "utilities/input_handler_state.h"

namespace Orvane::Utility::GenericUtilities {

using engine::RaycastHit;
using engine::Vector3;

namespace {

// The release frame counts as well as the down and held frames, so a ray is still cast on the
// frame a touch ends.
bool AnyTouchQuery() {
  return InputHandler::GetMouseButtonDown() || InputHandler::GetMouseButton() ||
         InputHandler::GetMouseButtonUp();
}

// Casts with the given cast, or clears the hit when there is no touch or no camera.
template <class Cast>
bool CastFromTouch(Vector3 offset, RaycastHit& hit, Cast&& cast) {
  // Testing the camera here keeps the cast from running on the empty ray that
  // RayForRaycastWithMousePosition returns without one. Clearing the hit keeps a caller that
  // reuses one RaycastHit from reading the surface of an earlier frame.
  if (!AnyTouchQuery() || !InputHandler::GameCamera()) {
    hit = RaycastHit{};
    return false;
  }
  return cast(InputHandler::RayForRaycastWithMousePosition(offset));
}

}  // namespace

// The offset is in inches and is scaled to pixels before the ray is built: at 326 dots per inch an
// offset of 0.5 moves the screen point by 163 pixels.
engine::Ray InputHandler::RayForRaycastWithMousePosition(Vector3 offset) {
  engine::Camera* camera = GameCamera();
  if (!camera) return engine::Ray{};
  return camera->ScreenPointToRay(GetMousePosition() + offset * ScreenDPI());
}

// Answers only yes or no: the local hit is there because CastFromTouch needs one to clear, and the
// cast itself does not fill it.
bool InputHandler::RaycastWithMousePosition(float distance, int32_t layerMask, Vector3 offset) {
  RaycastHit ignored;
  return CastFromTouch(offset, ignored, [&](const engine::Ray& ray) {
    return engine::Physics::Raycast(ray, distance, layerMask);
  });
}

bool InputHandler::RaycastWithMousePosition(Vector3 offset, RaycastHit& raycastHit, float distance) {
  return RaycastWithMousePosition(offset, raycastHit, distance, engine::Physics::kAllLayers,
                                  engine::QueryTriggerInteraction::UseGlobal);
}

bool InputHandler::RaycastWithMousePosition(RaycastHit& raycastHit, float distance, Vector3 offset) {
  return RaycastWithMousePosition(offset, raycastHit, distance);
}

// The overloads that return a hit from the physics scene end here, so a change to that cast
// belongs in this one.
bool InputHandler::RaycastWithMousePosition(Vector3 offset, RaycastHit& raycastHit, float distance,
                                            int32_t layerMask,
                                            engine::QueryTriggerInteraction triggerInteraction) {
  return CastFromTouch(offset, raycastHit, [&](const engine::Ray& ray) {
    return engine::Physics::Raycast(ray, raycastHit, distance, layerMask, triggerInteraction);
  });
}

bool InputHandler::RaycastWithMousePosition(RaycastHit& raycastHit, float distance, int32_t layerMask,
                                            Vector3 offset) {
  return RaycastWithMousePosition(offset, raycastHit, distance, layerMask,
                                  engine::QueryTriggerInteraction::UseGlobal);
}

// Asks this one collider rather than the physics scene, so no layer mask or trigger setting takes
// part.
bool InputHandler::RaycastWithMousePosition(RaycastHit& raycastHit, float distance,
                                            const engine::Collider& collider, Vector3 offset) {
  return CastFromTouch(offset, raycastHit,
                       [&](const engine::Ray& ray) { return collider.Raycast(ray, raycastHit, distance); });
}

// Measures the whole drag since the touch went down. Down at x = 1 and held at x = 4 gives 3; if
// the ray then misses while the touch is held, the result stays 3 and is still true. A miss with
// no button held gives zero and false.
bool InputHandler::ApplyWorldDelta(bool hit, const RaycastHit& raycastHit, Vector3& deltaPosition) {
  auto& s = detail::InputState();
  if (hit) {
    if (GetMouseButtonDown())
      s.firstRayWorldPosition = s.lastRayWorldPosition = raycastHit.point;
    else if (GetMouseButton())
      s.lastRayWorldPosition = raycastHit.point;
    // When neither branch above ran, as on a release, the last point has not moved and the result
    // is the drag up to the last held frame that hit.
    deltaPosition = s.lastRayWorldPosition - s.firstRayWorldPosition;
    return true;
  }
  if (GetMouseButton()) {
    deltaPosition = s.lastRayWorldPosition - s.firstRayWorldPosition;
    return true;
  }
  deltaPosition = Vector3(0.0f);
  return false;
}

// Measures the step since the previous hit instead of the whole drag: hits at x = 1, 3 and 4 give
// 2 and then 1. A miss reports zero but keeps the last point, so the next hit covers the gap in
// one step.
bool InputHandler::ApplyWorldFrameDelta(bool hit, const RaycastHit& raycastHit, Vector3& deltaPosition) {
  auto& s = detail::InputState();
  deltaPosition = Vector3(0.0f);
  if (!hit) return false;
  // The down frame only sets the starting point; measuring from the last point of an earlier touch
  // would give a jump.
  if (GetMouseButtonDown()) {
    s.firstRayWorldPosition = s.lastRayWorldPosition = raycastHit.point;
    return false;
  }
  deltaPosition = raycastHit.point - s.lastRayWorldPosition;
  // Storing the point uses the step up: a second call in the same frame measures zero.
  // ApplyWorldDelta writes the same field, so calling it first in a frame has the same effect.
  s.lastRayWorldPosition = raycastHit.point;
  return true;
}

// The hit matters only on the down frame, where it raises the flag. After that the touch is
// followed in screen pixels even when the ray leaves the surface. This function never lowers the
// flag.
bool InputHandler::ApplyScreenDelta(bool hit, Vector3& deltaPosition) {
  auto& s = detail::InputState();
  if (hit && GetMouseButtonDown()) s.isActiveDeltaScreenPositionWithRay = true;
  deltaPosition = Vector3(0.0f);
  if (!s.isActiveDeltaScreenPositionWithRay) return false;
  const Vector3 touch = GetMousePosition();
  if (GetMouseButtonDown()) {
    s.firstMousePosition = s.lastMousePosition = touch;
    return false;
  }
  deltaPosition = touch - s.lastMousePosition;
  s.lastMousePosition = touch;
  return true;
}

bool InputHandler::DeltaWorldPositionWithRay(Vector3& deltaPosition, RaycastHit& raycastHit, float distance,
                                             int32_t layerMask) {
  // The cast fills raycastHit while the arguments are evaluated. ApplyWorldDelta takes it by
  // reference and so sees the new point; a by-value parameter could be copied before the cast.
  return ApplyWorldDelta(RaycastWithMousePosition(raycastHit, distance, layerMask), raycastHit,
                         deltaPosition);
}

bool InputHandler::DeltaWorldPositionWithRay(Vector3& deltaPosition, RaycastHit& raycastHit, float distance,
                                             const engine::Collider& collider) {
  return ApplyWorldDelta(RaycastWithMousePosition(raycastHit, distance, collider), raycastHit, deltaPosition);
}

bool InputHandler::DeltaWorldPositionWithRayForFrame(Vector3& deltaPosition, RaycastHit& raycastHit,
                                                     float distance, int32_t layerMask) {
  return ApplyWorldFrameDelta(RaycastWithMousePosition(raycastHit, distance, layerMask), raycastHit,
                              deltaPosition);
}

bool InputHandler::DeltaWorldPositionWithRayForFrame(Vector3& deltaPosition, RaycastHit& raycastHit,
                                                     float distance, const engine::Collider& collider) {
  return ApplyWorldFrameDelta(RaycastWithMousePosition(raycastHit, distance, collider), raycastHit,
                              deltaPosition);
}

bool InputHandler::DeltaScreenPositionWithRay(Vector3& deltaPosition, RaycastHit& raycastHit, float distance,
                                              int32_t layerMask) {
  // Only the yes or no of the cast is passed on, since the delta is in pixels; the hit is filled
  // for the caller alone.
  return ApplyScreenDelta(RaycastWithMousePosition(raycastHit, distance, layerMask), deltaPosition);
}

bool InputHandler::DeltaScreenPositionWithRay(Vector3& deltaPosition, RaycastHit& raycastHit, float distance,
                                              const engine::Collider& collider) {
  return ApplyScreenDelta(RaycastWithMousePosition(raycastHit, distance, collider), deltaPosition);
}

}  // namespace Orvane::Utility::GenericUtilities
