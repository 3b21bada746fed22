/*
 * Runs a race between its start and finish events and passes level changes to the level
 * controller. A success advances the level before the finish event, so a later NextLevel builds
 * the following one; after a failure the index is unchanged and NextLevel rebuilds the same level.
 */
#include "game/gameplay_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/haptics.h"
#include "engine/tween/tweens.h"
#include "game/level/level_controller.h"

LevelController* GameplayController::Levels(const char* operation) const {
  LevelController* levels = levelController.get();
  if (!levels) engine::Log::Error("GameplayController.{}: no level controller is set", operation);
  return levels;
}

void GameplayController::StartGameplay() {
  IsActive = true;
  OnGameplayStarted.Invoke();
}

void GameplayController::NextLevel() {
  if (LevelController* levels = Levels("NextLevel")) {
    // Must come first: creation overwrites activeLevel, so the other order would destroy the new
    // level and leave the old.
    levels->DestroyLevel();
    levels->CreateLevelRuntime();
  }
}

void GameplayController::RestartLevel() { NextLevel(); }

void GameplayController::RetryGameplay() {
  IsActive = true;
  NextLevel();
}

void GameplayController::FinishGameplay(bool success) {
  IsActive = false;
  if (success)
    if (LevelController* levels = Levels("FinishGameplay")) levels->IncreaseLevel(false);
  PlayHaptics(success);
  OnGameplayFinished.Invoke(success);
}

void GameplayController::FinishGameplay(bool success, float delay, std::function<void()> onFinished) {
  IsActive = false;
  if (success)
    if (LevelController* levels = Levels("FinishGameplay")) levels->IncreaseLevel(false);
  engine::Ref<GameplayController> self(this);
  engine::Tweens::DelayedCall(delay, [self, success, onFinished = std::move(onFinished)] {
    // Runs even when the controller is gone, and before the check below because the callback
    // itself may destroy it.
    if (onFinished) onFinished();
    // Nothing cancels the call; a controller that went with its scene has no one to tell.
    if (!self) return;
    self->OnGameplayFinished.Invoke(success);
    PlayHaptics(success);
  });
}

void GameplayController::PrevLevel() {
  // The index moves before the event, so listeners already see the earlier level.
  if (LevelController* levels = Levels("PrevLevel")) levels->DecreaseLevel();
  OnGameplayFinished.Invoke(true);
  PlayHaptics(true);
}

void GameplayController::PlayHaptics(bool success) {
  engine::Haptics::Play(success ? engine::HapticPattern::Success : engine::HapticPattern::Failure);
}
