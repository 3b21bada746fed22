#pragma once
// Runs the gameplay of one race: marks it active, rebuilds the current level, advances the
// stored level on success and announces the start and the end of gameplay.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class CameraController;
class LevelController;

class GameplayController : public engine::Behaviour {
 public:
  bool IsActive = false;  // from the start of gameplay (or a retry) until it is finished
  engine::Ref<LevelController> levelController;
  engine::Ref<CameraController> cameraController;
  engine::Event<> OnGameplayStarted;
  engine::Event<bool> OnGameplayFinished;  // success

  // IsActive = true, then OnGameplayStarted.
  void StartGameplay();
  // Destroys the level and builds the one at the level controller's current index.
  void NextLevel();
  void RestartLevel();
  void RetryGameplay();
  // Immediate finish: the stored level advances on success, haptics, then OnGameplayFinished.
  void FinishGameplay(bool success);
  // The stored level advances at once on success; delay seconds of real time later onFinished
  // runs, OnGameplayFinished is raised, then the haptic pattern plays. Nothing cancels it.
  void FinishGameplay(bool success, float delay, std::function<void()> onFinished = {});
  // Steps the stored level back and reports a success.
  void PrevLevel();

 private:
  static void PlayHaptics(bool success);
  // The level controller, or null after logging that it is missing.
  LevelController* Levels(const char* operation) const;
};
