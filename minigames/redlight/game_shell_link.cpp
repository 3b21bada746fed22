/*
 * Forwards the race's shell calls to the gameplay and camera controllers found through the game
 * manager. The lookup is repeated on each call and no pointer is kept, so a controller that
 * appears or goes away is noticed at the next call. Where a link of the chain is null, commands do
 * nothing and queries fall back to a neutral answer.
 */
#include "minigames/redlight/game_shell_link.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world_local.h"
#include "game/camera/camera_controller.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_data.h"
#include "utilities/input_handler.h"

namespace MiniGames::RedLight::Scripts {
namespace {

GameplayController* Gameplay() {
  GameManager* manager = GameManager::Instance();
  GameplayController* gameplay = manager ? manager->gameplayController.get() : nullptr;
  static engine::WorldLocal<bool> logged;  // once a world: every race step would repeat it
  if (!gameplay && !logged.Get()) {
    engine::Log::Error("RedLight: no game manager with a gameplay controller");
    logged.Get() = true;
  }
  return gameplay;
}

// Walks the chain itself instead of calling Gameplay(), so a camera request without a controller
// is dropped with no error logged.
CameraController* Cameras() {
  GameManager* manager = GameManager::Instance();
  GameplayController* gameplay = manager ? manager->gameplayController.get() : nullptr;
  return gameplay ? gameplay->cameraController.get() : nullptr;
}

}  // namespace

// A reference must be returned even without a controller, so the member event stands in. Nothing
// in this class invokes it, and listeners added to it are not carried over to the controller's
// event later.
engine::Event<>& GameShellLink::GameplayStarted() {
  GameplayController* gameplay = Gameplay();
  return gameplay ? gameplay->OnGameplayStarted : _noStart;
}

engine::Event<bool>& GameShellLink::GameplayFinished() {
  GameplayController* gameplay = Gameplay();
  return gameplay ? gameplay->OnGameplayFinished : _noFinish;
}

void GameShellLink::FinishGameplay(bool success, float delay) {
  if (GameplayController* gameplay = Gameplay()) gameplay->FinishGameplay(success, delay, {});
}

bool GameShellLink::IsHeld() { return Orvane::Utility::GenericUtilities::InputHandler::GetMouseButton(); }

void GameShellLink::ActivateCamera(RaceCamera camera, float blendTime) {
  // The view is converted by number, DollCamera going over as 2, so RaceCamera and CameraType must
  // keep the same order.
  if (CameraController* cameras = Cameras())
    cameras->ActivateCamera(static_cast<CameraController::CameraType>(camera), blendTime);
}

void GameShellLink::SetCameraTargets(engine::Transform& target) {
  if (CameraController* cameras = Cameras()) cameras->SetCameraTargets(&target.gameObject());
}

void GameShellLink::DollCameraLook(engine::Transform& target, float time) {
  if (CameraController* cameras = Cameras()) cameras->DollCameraLook(&target.gameObject(), time);
}

void GameShellLink::ResetDollCamera() {
  if (CameraController* cameras = Cameras()) cameras->ResetDollCamera();
}

// Counts as a normal level when the manager, a controller or the level data is missing, again
// without logging.
bool GameShellLink::IsTutorialLevel() {
  GameManager* manager = GameManager::Instance();
  GameplayController* gameplay = manager ? manager->gameplayController.get() : nullptr;
  const LevelController* levels = gameplay ? gameplay->levelController.get() : nullptr;
  return levels && levels->activeLevelData && levels->activeLevelData->isTutorial;
}

}  // namespace MiniGames::RedLight::Scripts
