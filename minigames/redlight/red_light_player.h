#pragma once
// The player's runner: runs while the screen is held, stops while it is released, reports the
// race's result to the gameplay controller, and dies in slow motion under several shots.
#include "minigames/redlight/red_light_runner.h"

namespace MiniGames::RedLight::Scripts {

class RedLightPlayer : public RedLightRunner {
 public:
  static constexpr int32_t kPlayerID = 101;
  static constexpr float kWinDelay = 2.0f;    // real seconds to the success screen
  static constexpr float kSlowMotion = 0.5f;  // time scale during the death sequence

  void PauseGame() override {}
  // Counts only while the race is active and the player was not caught.
  void Win() override;
  void Kill() override;
  void KillShots() override;

 private:
  engine::Routine PlayerShots();

 protected:
  void RunnerStart() override;
  void Update() override;
};

}  // namespace MiniGames::RedLight::Scripts
