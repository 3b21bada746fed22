#pragma once
// A computer-controlled contestant. After every light change it decides, by its skill IQ,
// whether it will run into this light if it is red and how soon it reacts; on green it pushes
// forward on about IQ percent of the frames. Its skill rises by one after every change but the
// first. Its delayed calls die with it.
#include "engine/core/world_local.h"
#include "engine/math/vector.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"

namespace MiniGames::RedLight::Scripts {

class RedLightBot : public RedLightRunner {
 public:
  static constexpr const char* kIdleBlend = "IdleBlend";
  static constexpr float kStopDelay = 0.25f;  // a caught bot stops this long after (from turn 3)

  float IQ = 0.0f;
  bool isCorrect = false;

  // Raised when a bot crosses the finish line.
  static engine::WorldEvent<RedLightBot*> win;  // each world has its own

  void SetIQ(engine::Vector2 range);
  void SetID();
  void UpdateDesicion(RedLightLevelController::LightColor newLight);
  void Win() override;
  void Dead() override;
  bool isMove() const { return _isMove; }
  int32_t seenTurns() const { return _turn; }

 protected:
  void RunnerStart() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Decide(bool run);

  RedLightLevelController::LightColor _currentLightColor = RedLightLevelController::LightColor::Red;
  bool _isMove = false;
  int32_t _turn = 0;
  TimerHandle _stop;
};

}  // namespace MiniGames::RedLight::Scripts
