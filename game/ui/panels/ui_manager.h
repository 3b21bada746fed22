#pragma once
// Owns the five panels and shows the one of each game state; waits for the loading panel
// before it lets the game go to the menu.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/game_state.h"

class GameManager;

namespace UI::Panels {
class UIPanel;
class LoadingPanel;
class MenuPanel;
class GameplayPanel;
class FinishSuccessPanel;
class FinishFailPanel;
}  // namespace UI::Panels

class UIManager : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<UI::Panels::LoadingPanel> loadingPanel;
  engine::Ref<UI::Panels::MenuPanel> menuPanel;
  engine::Ref<UI::Panels::GameplayPanel> gameplayPanel;
  engine::Ref<UI::Panels::FinishSuccessPanel> finishSuccessPanel;
  engine::Ref<UI::Panels::FinishFailPanel> finishFailPanel;
  std::vector<engine::Ref<UI::Panels::UIPanel>> allPanels;  // the five, in that order

  // Hides every shown panel (every panel when forceHide).
  void HideAllPanels(bool forceHide);
  // Hides the others, then shows panel (again, when it already is).
  void ShowPanel(UI::Panels::UIPanel* panel);

  void GameManager_OnGameStateChanged(GameState oldState, GameState newState);
  void LoadingPanel_OnLoadingFinished(bool extended);

 protected:
  void Awake() override;
};
