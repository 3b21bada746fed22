#pragma once
// Chooses which of four authored views the player sees by giving the live one the higher
// priority; the blender moves between them with the blend time set before each switch.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class CameraBlender;
class GameObject;
class VirtualCamera;
}  // namespace engine

class GameplayController;

class CameraController : public engine::Behaviour {
 public:
  enum class CameraType : int32_t { StartCamera = 0, GameCamera = 1, DollCamera = 2, PlayerDeath = 3 };

  engine::Ref<engine::VirtualCamera> startCamera;
  engine::Ref<engine::VirtualCamera> gameCamera;
  engine::Ref<engine::VirtualCamera> dollCamera;
  engine::Ref<engine::VirtualCamera> playerDeathCamera;
  engine::Ref<engine::CameraBlender> brain;
  float defaultBlendTime = 1.0f;
  CameraType activeCameraType = CameraType::StartCamera;
  int32_t activeCameraPriority = 10;
  int32_t deActiveCameraPriority = 9;

  // Lowers the live view, raises cameraType's; blendTime -1 means defaultBlendTime.
  void ActivateCamera(CameraType cameraType, float blendTime);
  void ActivateGameCamera();
  void ActivateStartCamera(bool success);
  // The view of that type (the start view for any other value); may be null.
  engine::VirtualCamera* GetCamera(CameraType cameraType) const;
  void DeActivateCamera(engine::VirtualCamera* camera);
  // The game and player-death views follow target and look at it.
  void SetCameraTargets(engine::GameObject* target);
  // Turns the doll view to look at target's position over time seconds.
  void DollCameraLook(engine::GameObject* target, float time);
  // Puts the doll view's world rotation back to the one it had at start.
  void ResetDollCamera();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Vector3 _dollCameraRotation{0.0f};
  engine::Ref<GameplayController> _gameplay;  // whose start and end switch the views
};
