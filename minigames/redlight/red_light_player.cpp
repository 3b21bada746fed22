/*
 * Turns the held state of the screen into a run state and a target speed, which the base runner's
 * physics step smooths into motion. A win closes the gameplay as a success after a delay; a kill
 * switches the camera and plays the shots in slow motion.
 */
#include "minigames/redlight/red_light_player.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/animator.h"
#include "engine/ui/text.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_level_controller.h"

namespace MiniGames::RedLight::Scripts {

using GameState = RedLightLevelController::GameState;

void RedLightPlayer::RunnerStart() {
  RedLightRunner::RunnerStart();
  if (RaceShell* shell = RaceShell::Current()) shell->SetCameraTargets(transform());
  ID = kPlayerID;
  if (engine::Text* t = infoText.get()) t->SetText(std::to_string(ID));
}

void RedLightPlayer::Update() {
  const RedLightLevelController* level = levelController.get();
  // Returning here leaves state and targetSpeed as the last frame set them, so the physics step
  // carries on with those values.
  if (!isActive || !level || level->gameState == GameState::Doll || level->gameState == GameState::Finished)
    return;
  RaceShell* shell = RaceShell::Current();
  if (shell && shell->IsHeld()) {
    state = State::Run;
    targetSpeed = runSpeed;
  } else {
    state = State::Stand;
    targetSpeed = 0.0f;
  }
}

void RedLightPlayer::Win() {
  const RedLightLevelController* level = levelController.get();
  if (!level || !level->isActive) return;  // a decided race is never won afterwards
  // A caught player gets past this test only if it had already won.
  if (!isDied)
    isWin = true;
  else if (!isWin)
    return;
  if (engine::Animator* a = animator.get()) a->SetTrigger(kWin);
  isActive = false;
  if (RaceShell* shell = RaceShell::Current()) shell->FinishGameplay(true, kWinDelay);
}

void RedLightPlayer::Kill() {
  // The race goes on behind the failure screen: a later search must not shoot the body again.
  if (IsKilled()) return;
  RedLightRunner::Kill();
  // Invoked after the base Kill, so listeners find the runner killed and inactive.
  died.Invoke(this);
  if (RaceShell* shell = RaceShell::Current()) shell->ActivateCamera(RaceCamera::PlayerDeath, -1.0f);
}

void RedLightPlayer::KillShots() { engine::StartRoutine(this, PlayerShots()); }

engine::Routine RedLightPlayer::PlayerShots() {
  const int shots = engine::Random::Range(3, 5);
  engine::Time::SetTimeScale(kSlowMotion);
  for (int i = 0; i < shots; ++i) co_yield Shot();
  // Fewer shots give a longer pause: 3 shots wait 7 * 0.15 = 1.05 s, 4 shots 0.9 s.
  co_yield engine::WaitForSeconds(static_cast<float>(10 - shots) * 0.15f);
  co_yield engine::WaitForSeconds(0.5f);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace MiniGames::RedLight::Scripts
