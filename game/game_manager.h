#pragma once
// The game's top-level component: the app-level state machine, the start of the app (loading,
// then the menu) and the user's decisions (start, done, retry) turned into races.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/game_state.h"
#include "game/shell_hooks.h"

class GameplayController;

class GameManager : public engine::Behaviour {
 public:
  // The manager, set when it is created; null before that and after it is destroyed.
  static GameManager* Instance();

  engine::Ref<GameplayController> gameplayController;
  // The performance test; only the hooks use it.
  engine::Ref<engine::Behaviour> dynamicSettings;
  engine::Event<GameState, GameState> OnGameStateChanged;  // old, new

  GameState CurrentGameState() const { return _currentGameState; }
  // True once loading has finished (Menu and every later state).
  bool IsLoadingFinished() const { return _currentGameState > GameState::Loading; }
  // The stored vibration setting; a missing key reads as enabled and is not written.
  bool IsVibrationEnabled() const;
  // Stores the setting and switches haptics, unless it already has this value.
  void SetIsVibrationEnabled(bool value);

  // Frame rate, the loading hooks, Menu, the level built behind it.
  void InitializeAfterLoading();
  // Starts gameplay (its listeners run first), then Gameplay.
  void StartGameplay();
  // The done button: the hook, Menu, the (already advanced) level built.
  void FullyFinishGameplay();
  // The retry button: Menu, the same level rebuilt.
  void RetryGameplay();
  // Stores the state and raises OnGameStateChanged(old, new), also when they are equal.
  void ChangeCurrentGameState(GameState newGameState);
  // Switches haptics globally on or off.
  void VibrationSettingChanged(bool enabled);

  // The installed hooks (ones that do nothing unless SetHooks installed others).
  ShellHooks& hooks() { return *_hooks; }
  void SetHooks(std::unique_ptr<ShellHooks> hooks);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void GameplayController_OnGameplayFinished(bool success);
  void DebugPanel_OnVisibilityChanged(bool visible);
  // The gameplay controller, or null after logging that it is missing.
  GameplayController* Gameplay(const char* operation) const;

  GameState _currentGameState = GameState::None;
  std::unique_ptr<ShellHooks> _hooks = std::make_unique<ShellHooks>();
};
