/*
 * Runs a countdown in place of a race: Awake subscribes StartLevel to the gameplay-started event,
 * StartLevel arms the timer, and Update counts it down and reports the result.
 */
#include "game/level/placeholder_level.h"

#include "engine/core/time.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"

namespace Level {

void PlaceholderLevel::Awake() {
  GameManager* manager = GameManager::Instance();
  _gameplay = manager ? manager->gameplayController.get() : nullptr;
  if (_gameplay) _gameplay->OnGameplayStarted.Add(this, &PlaceholderLevel::StartLevel);
}

void PlaceholderLevel::OnDestroy() {
  if (_gameplay) _gameplay->OnGameplayStarted.Remove(this, &PlaceholderLevel::StartLevel);
}

void PlaceholderLevel::StartLevel() {
  if (isActive) return;  // a race runs once per level
  isActive = true;
  _timeLeft = duration;
}

void PlaceholderLevel::Update() {
  if (!isActive) return;
  _timeLeft -= engine::Time::DeltaTime();
  if (_timeLeft > 0.0f) return;
  // Cleared before the report, so the check at the top of Update keeps later frames from reporting
  // again.
  isActive = false;
  if (_gameplay) _gameplay->FinishGameplay(success, finishDelay);
}

}  // namespace Level
