#pragma once
// The race's link to the game shell: the gameplay controller and camera controller of
// GameManager::Instance(), and the input handler's hold query. Used whenever no other shell is
// installed; without a game manager it logs one error and works as a shell that never starts.
#include "minigames/redlight/race_shell.h"

namespace MiniGames::RedLight::Scripts {

class GameShellLink : public RaceShell {
 public:
  engine::Event<>& GameplayStarted() override;
  engine::Event<bool>& GameplayFinished() override;
  void FinishGameplay(bool success, float delay) override;
  bool IsHeld() override;
  void ActivateCamera(RaceCamera camera, float blendTime) override;
  void SetCameraTargets(engine::Transform& target) override;
  void DollCameraLook(engine::Transform& target, float time) override;
  void ResetDollCamera() override;
  bool IsTutorialLevel() override;

 private:
  engine::Event<> _noStart;
  engine::Event<bool> _noFinish;
};

}  // namespace MiniGames::RedLight::Scripts
