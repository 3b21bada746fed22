#pragma once
// Turns the first touch into the readings a casual game needs: pressed / held / released and
// where, the movement since the previous frame, the drag of the whole touch and its average
// velocity, a swipe at release, a virtual joystick merged with the keyboard axes, and rays from
// the touch point into the scene. The readings are process-wide; the one registered handler
// refreshes them once per frame (create it before its readers so it steps first). Only touch 0
// is read: without a touch every query reads as not pressed and positions are zero.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/vector.h"
#include "engine/scene/ray.h"
#include "utilities/swipe_direction.h"

namespace engine {
class Camera;
class Collider;
struct RaycastHit;
enum class QueryTriggerInteraction;
}  // namespace engine

namespace Orvane::Utility::GenericUtilities {

class InputHandler : public engine::Behaviour {
 public:
  enum class DistanceType : int32_t { Inches = 0, Pixels = 1 };

  // Settings.
  DistanceType distanceType = DistanceType::Inches;
  float swipeThresholdInches = 3.0f;    // inches per second
  float swipeThresholdPixels = 800.0f;  // pixels per second
  bool isActiveJoystickVisual = true;
  bool isFloatingJoystickCenterPoint = true;
  float joystickDragThresholdInches = 0.05f;
  float joystickMaxDistanceInches = 0.5f;
  float joystickDragThresholdPixels = 10.0f;
  float joystickMaxDistancePixels = 250.0f;
  // Used when the screen reports no DPI (0 or less), so inch readings never divide by zero.
  bool useCustomDPI = true;
  float customDPI = 326.0f;

  // Touch queries; each reads the engine's touch list afresh.
  static bool GetMouseButtonDown();
  // Any phase but ended and cancelled, so also true in the frame of touch-down.
  static bool GetMouseButton();
  static bool GetMouseButtonUp();
  // Touch 0's screen position (z 0) while a query above is true, else zero.
  static engine::Vector3 GetMousePosition();
  // True while the touch is held and its finger is not over UI (no event system: while held).
  static bool IsPointerOverGameObject();

  // Process-wide readings.
  static float ScreenDPI();
  static engine::Vector2 DeltaMousePosition();
  static engine::Vector2 DeltaMouseInchesPosition();
  static GenericUtilities::SwipeDirection SwipeDirection();
  static engine::Camera* GameCamera();
  static void SetGameCamera(engine::Camera* camera);
  static bool IsActiveJoystick();
  static engine::Vector2 JoystickCenter();
  static engine::Vector2 JoystickPosition();
  static engine::Vector2 DragVector();
  static float DragMovementTime();
  // Average velocity of the whole touch; zero while no time has passed (time scale 0).
  static engine::Vector2 DragVelocityPixels();
  static engine::Vector2 DragVelocityInches();

  // The joystick: zero unless engaged or inside the dead zone, else at most length 1.
  static engine::Vector2 GetJoystickInput();
  // Raw keyboard axis plus the joystick, clamped to [-1, 1].
  static float GetHorizontal();
  static float GetVertical();
  static engine::Vector2 GetInput();
  // The stick laid on the ground plane: (horizontal, 0, vertical).
  static engine::Vector3 Get3DInput();

  // The screen's reported DPI (customDPI when it reports none and useCustomDPI is on).
  float GetScreenDPI() const;

  // The ray of GameCamera through the touch point moved by offset inches.
  static engine::Ray RayForRaycastWithMousePosition(engine::Vector3 offset = engine::Vector3(0.0f));
  // Ray casts from the touch point; false (with a zeroed hit) without a touch or a camera.
  static bool RaycastWithMousePosition(float distance, int32_t layerMask,
                                       engine::Vector3 offset = engine::Vector3(0.0f));
  static bool RaycastWithMousePosition(engine::Vector3 offset, engine::RaycastHit& raycastHit,
                                       float distance);
  static bool RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance,
                                       engine::Vector3 offset = engine::Vector3(0.0f));
  static bool RaycastWithMousePosition(engine::Vector3 offset, engine::RaycastHit& raycastHit, float distance,
                                       int32_t layerMask, engine::QueryTriggerInteraction triggerInteraction);
  static bool RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance, int32_t layerMask,
                                       engine::Vector3 offset = engine::Vector3(0.0f));
  static bool RaycastWithMousePosition(engine::RaycastHit& raycastHit, float distance,
                                       const engine::Collider& collider,
                                       engine::Vector3 offset = engine::Vector3(0.0f));

  // Drag deltas measured on the surfaces the touch ray hits; deltaPosition is set on every path.
  static bool DeltaWorldPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                        float distance, int32_t layerMask);
  static bool DeltaWorldPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                        float distance, const engine::Collider& collider);
  static bool DeltaWorldPositionWithRayForFrame(engine::Vector3& deltaPosition,
                                                engine::RaycastHit& raycastHit, float distance,
                                                int32_t layerMask);
  static bool DeltaWorldPositionWithRayForFrame(engine::Vector3& deltaPosition,
                                                engine::RaycastHit& raycastHit, float distance,
                                                const engine::Collider& collider);
  static bool DeltaScreenPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                         float distance, int32_t layerMask);
  static bool DeltaScreenPositionWithRay(engine::Vector3& deltaPosition, engine::RaycastHit& raycastHit,
                                         float distance, const engine::Collider& collider);

  // A screen-space circle (pixels, y up) as one-frame debug lines just in front of the game
  // camera; segmentCount <= 0 draws nothing.
  static void DrawCircleScreenSpace(engine::Vector3 center, engine::Vector3 normal, float radius,
                                    int32_t segmentCount);

 protected:
  void Awake() override;
  void Update() override;
  void OnGUI() override;

 private:
  void CalculateJoystick();
  void DetectSwipe();
  float DeadZone() const;
  float MaxDistance() const;
  static bool TouchPresent();
  static bool ApplyWorldDelta(bool hit, const engine::RaycastHit& raycastHit, engine::Vector3& deltaPosition);
  static bool ApplyWorldFrameDelta(bool hit, const engine::RaycastHit& raycastHit,
                                   engine::Vector3& deltaPosition);
  static bool ApplyScreenDelta(bool hit, engine::Vector3& deltaPosition);

  float _currentMaxDistance = 0.0f;
  bool _registered = false;
};

}  // namespace Orvane::Utility::GenericUtilities
