/*
 * Moves the app through its states and hands the level work to the gameplay controller. Start
 * enters Loading; InitializeAfterLoading enters Menu and has the level built; StartGameplay enters
 * Gameplay; the controller's OnGameplayFinished event picks the success or failure state, and both
 * finishing paths return to Menu. The hooks are called before the state change they belong to. A
 * missing gameplay controller is logged and its call skipped, while the state still changes.
 */
#include "game/game_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world_local.h"
#include "engine/data/player_prefs.h"
#include "engine/services/application.h"
#include "engine/services/debug_panel.h"
#include "engine/services/haptics.h"
#include "game/gameplay_controller.h"
#include "game/player_pref_keys.h"
#include "game/remote_configs.h"

namespace {
// Each world has its own GameManager.
engine::Ref<GameManager>& Slot() {
  static engine::WorldLocal<engine::Ref<GameManager>> slot;
  return slot.Get();
}
}  // namespace

GameManager* GameManager::Instance() { return Slot().get(); }

void GameManager::Awake() {
  Slot() = this;
  engine::DebugPanel::VisibilityChanged().Add(this, &GameManager::DebugPanel_OnVisibilityChanged);
}

void GameManager::Start() {
  // Without a controller the rest of the start still runs, but no finish event will ever move the
  // state.
  if (GameplayController* gameplay = Gameplay("Start"))
    gameplay->OnGameplayFinished.Add(this, &GameManager::GameplayController_OnGameplayFinished);
  // Comes before InitializeAfterLoading calls the next hook, so a listener added here is in place
  // by then.
  _hooks->OnGameManagerStarted(*this);
  // Haptics gets the stored setting here because SetIsVibrationEnabled passes on changes only.
  VibrationSettingChanged(IsVibrationEnabled());
  ChangeCurrentGameState(GameState::Loading);
}

void GameManager::OnDestroy() {
  engine::DebugPanel::VisibilityChanged().Remove(this, &GameManager::DebugPanel_OnVisibilityChanged);
  // Clears the slot only if it still holds this manager, so a later one that replaced it in Awake
  // stays reachable.
  if (Slot() == this) Slot().Reset();
}

GameplayController* GameManager::Gameplay(const char* operation) const {
  GameplayController* gameplay = gameplayController.get();
  if (!gameplay) engine::Log::Error("GameManager.{}: no gameplay controller is set", operation);
  return gameplay;
}

void GameManager::SetHooks(std::unique_ptr<ShellHooks> hooks) {
  // Null turns into the hooks that do nothing, so _hooks is never null and callers use it
  // unchecked.
  _hooks = hooks ? std::move(hooks) : std::make_unique<ShellHooks>();
}

bool GameManager::IsVibrationEnabled() const {
  // Only a stored 1 counts as enabled; any other stored number reads as disabled.
  return engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, 1) == 1;
}

void GameManager::SetIsVibrationEnabled(bool value) {
  if (value == IsVibrationEnabled()) return;
  engine::PlayerPrefs::SetInt(PlayerPrefKeys::IsVibrationEnabled, value ? 1 : 0);
  VibrationSettingChanged(value);
}

void GameManager::VibrationSettingChanged(bool enabled) { engine::Haptics::SetEnabled(enabled); }

void GameManager::InitializeAfterLoading() {
  engine::Application::Current().SetTargetFrameRate(RemoteConfigs::TargetFrameRate);
  _hooks->OnLoadingCompleted(*this);
  ChangeCurrentGameState(GameState::Menu);
  if (GameplayController* gameplay = Gameplay("InitializeAfterLoading")) gameplay->NextLevel();
}

void GameManager::StartGameplay() {
  if (GameplayController* gameplay = Gameplay("StartGameplay")) gameplay->StartGameplay();
  ChangeCurrentGameState(GameState::Gameplay);
}

void GameManager::FullyFinishGameplay() {
  // The hook runs while the finish state is still current; the Menu listeners come after it.
  _hooks->OnFullyFinishGameplay(*this);
  ChangeCurrentGameState(GameState::Menu);
  if (GameplayController* gameplay = Gameplay("FullyFinishGameplay")) gameplay->NextLevel();
}

void GameManager::RetryGameplay() {
  GameplayController* gameplay = Gameplay("RetryGameplay");
  // Set before the change to Menu, so listeners of that change already find the controller active.
  if (gameplay) gameplay->IsActive = true;
  ChangeCurrentGameState(GameState::Menu);
  if (gameplay) gameplay->NextLevel();
}

void GameManager::ChangeCurrentGameState(GameState newGameState) {
  // The old state is kept and the new one stored before the event, so a listener that asks
  // CurrentGameState gets the new state.
  const GameState old = _currentGameState;
  _currentGameState = newGameState;
  OnGameStateChanged.Invoke(old, newGameState);
}

void GameManager::GameplayController_OnGameplayFinished(bool success) {
  ChangeCurrentGameState(success ? GameState::FinishSuccess : GameState::FinishFail);
}

void GameManager::DebugPanel_OnVisibilityChanged(bool visible) {
  engine::Time::SetTimeScale(visible ? 0.0f : 1.0f);
}
