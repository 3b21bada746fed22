/*
 * Chooses the live camera by priority: the active one gets the high value and the one it replaces
 * gets the low value. Start() subscribes to the gameplay events, so a run's start brings in the
 * game camera and its finish brings back the start camera. The doll camera can also be turned
 * towards an object and later returned to the rotation recorded in Start().
 */
#include "game/camera/camera_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/scene/camera_blender.h"
#include "engine/scene/virtual_camera.h"
#include "engine/tween/tweens.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"

void CameraController::Start() {
  GameManager* manager = GameManager::Instance();
  _gameplay = manager ? manager->gameplayController.get() : nullptr;
  if (_gameplay) {
    _gameplay->OnGameplayStarted.Add(this, &CameraController::ActivateGameCamera);
    _gameplay->OnGameplayFinished.Add(this, &CameraController::ActivateStartCamera);
  } else {
    engine::Log::Error("CameraController: no gameplay controller to follow");
  }
  // Recorded before any look has turned the camera, as ResetDollCamera() restores exactly these
  // angles.
  if (dollCamera) _dollCameraRotation = dollCamera->transform().eulerAngles();
}

void CameraController::OnDestroy() {
  // Without a controller, Start() subscribed to nothing. Otherwise each Remove must name the same
  // object and method as its Add.
  if (!_gameplay) return;
  _gameplay->OnGameplayStarted.Remove(this, &CameraController::ActivateGameCamera);
  _gameplay->OnGameplayFinished.Remove(this, &CameraController::ActivateStartCamera);
}

engine::VirtualCamera* CameraController::GetCamera(CameraType cameraType) const {
  switch (cameraType) {
    case CameraType::GameCamera: return gameCamera.get();
    case CameraType::DollCamera: return dollCamera.get();
    case CameraType::PlayerDeath: return playerDeathCamera.get();
    // The start camera also serves for any value not listed above. The result is null when the
    // chosen camera is not set, so callers check it.
    default: return startCamera.get();
  }
}

void CameraController::DeActivateCamera(engine::VirtualCamera* camera) {
  if (camera) camera->SetPriority(deActiveCameraPriority);
}

void CameraController::ActivateCamera(CameraType cameraType, float blendTime) {
  // The old camera must be lowered before activeCameraType changes, because that field is what
  // identifies it. Asking for the camera that is already active lowers it and raises it again, so
  // it stays active.
  DeActivateCamera(GetCamera(activeCameraType));
  activeCameraType = cameraType;
  // The blender treats a negative time as a cut.
  const float blend = blendTime == -1.0f ? defaultBlendTime : blendTime;
  if (brain) brain->SetDefaultBlendTime(blend);
  if (engine::VirtualCamera* camera = GetCamera(cameraType)) camera->SetPriority(activeCameraPriority);
}

void CameraController::ActivateGameCamera() { ActivateCamera(CameraType::GameCamera, -1.0f); }

// The start camera returns whether the run succeeded or not, with a blend time of 0 instead of the
// default.
void CameraController::ActivateStartCamera(bool /*success*/) {
  ActivateCamera(CameraType::StartCamera, 0.0f);
}

void CameraController::SetCameraTargets(engine::GameObject* target) {
  // Only these two cameras are retargeted; the start and doll cameras keep their own settings.
  for (engine::VirtualCamera* camera : {gameCamera.get(), playerDeathCamera.get()}) {
    if (!camera) continue;
    camera->SetFollow(target);
    camera->SetLookAt(target);
  }
}

void CameraController::DollCameraLook(engine::GameObject* target, float time) {
  if (!dollCamera || !target) return;
  // The tween gets the target's position at the time of the call, so later movement of the target
  // is not tracked.
  engine::Tweens::LookAt(dollCamera->transform(), target->transform().position(), time);
}

void CameraController::ResetDollCamera() {
  if (!dollCamera) return;
  engine::Tweens::Kill(dollCamera->transform());  // a look still under way would turn it again
  dollCamera->transform().SetRotation(engine::Euler(_dollCameraRotation));
}
