#include "game/gameplay_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/haptics.h"
#include "engine/core/time.h"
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
  _pendingFinishes.push_back({engine::Time::UnscaledTime() + delay, success, std::move(onFinished)});
}

void GameplayController::Update() {
  if (_pendingFinishes.empty()) return;
  const double now = engine::Time::UnscaledTime();
  // Due ones leave the list before they run: a listener may finish gameplay again.
  for (auto it = _pendingFinishes.begin(); it != _pendingFinishes.end();) {
    if (it->dueTime > now) {
      ++it;
      continue;
    }
    _dueFinishes.push_back(std::move(*it));
    it = _pendingFinishes.erase(it);
  }
  for (auto& finish : _dueFinishes) Announce(finish);
  _dueFinishes.clear();
}

void GameplayController::Announce(PendingFinish& finish) {
  if (finish.onFinished) finish.onFinished();
  OnGameplayFinished.Invoke(finish.success);
  PlayHaptics(finish.success);
}

void GameplayController::PrevLevel() {
  if (LevelController* levels = Levels("PrevLevel")) levels->DecreaseLevel();
  OnGameplayFinished.Invoke(true);
  PlayHaptics(true);
}

void GameplayController::PlayHaptics(bool success) {
  engine::Haptics::Play(success ? engine::HapticPattern::Success : engine::HapticPattern::Failure);
}
