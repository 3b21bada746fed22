#pragma once
// What the race needs from the game shell: the gameplay events, the delayed finish, the hold
// query and the cameras. By default the race talks to the game manager (GameShellLink); tests
// may install another shell.
#include "engine/core/event.h"

namespace engine {
class Transform;
}

namespace MiniGames::RedLight::Scripts {

// The camera controller's views, in its order.
enum class RaceCamera { StartCamera = 0, GameCamera = 1, DollCamera = 2, PlayerDeath = 3 };

class RaceShell {
 public:
  virtual ~RaceShell() = default;

  // The gameplay controller's OnGameplayStarted and OnGameplayFinished(success).
  virtual engine::Event<>& GameplayStarted() = 0;
  virtual engine::Event<bool>& GameplayFinished() = 0;
  // GameplayController::FinishGameplay(success, delay, none).
  virtual void FinishGameplay(bool success, float delay) = 0;
  // InputHandler::GetMouseButton(): the screen is held.
  virtual bool IsHeld() = 0;
  // The camera controller's operations (blendTime -1: its default).
  virtual void ActivateCamera(RaceCamera camera, float blendTime) = 0;
  virtual void SetCameraTargets(engine::Transform& target) = 0;
  virtual void DollCameraLook(engine::Transform& target, float time) = 0;
  virtual void ResetDollCamera() = 0;
  // The level being played is the campaign's tutorial (its level data says so).
  virtual bool IsTutorialLevel() { return false; }

  // The installed shell, else the link to the game manager. Install does not take ownership;
  // null goes back to the link.
  static RaceShell* Current();
  static void Install(RaceShell* shell);
};

}  // namespace MiniGames::RedLight::Scripts
