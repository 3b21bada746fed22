#pragma once
// A stand-in level until a mini-game provides its own: when gameplay starts it waits its
// authored duration (scaled seconds) and finishes with its authored result, the way a race
// reports its end to the gameplay controller.
#include "engine/core/ref.h"
#include "game/level/level_manager.h"

class GameplayController;

namespace Level {

class PlaceholderLevel : public LevelManager {
 public:
  float duration = 3.0f;     // seconds of gameplay before the result
  bool success = true;       // the result it reports
  float finishDelay = 2.0f;  // the delay handed to FinishGameplay

  void StartLevel() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<GameplayController> _gameplay;
  float _timeLeft = 0.0f;
};

}  // namespace Level
