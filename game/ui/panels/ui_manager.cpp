/*
 * Turns game states into visible panels and decides when loading is over. Each state change hides
 * the shown panels and shows the matching one; a state without a panel leaves them all hidden.
 * Once the loading wait ends, the game manager is initialised and then handed to the panels, whose
 * own GameManager() is null until then.
 */
#include "game/ui/panels/ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/game_manager.h"
#include "game/ui/panels/finish_fail_panel.h"
#include "game/ui/panels/finish_success_panel.h"
#include "game/ui/panels/gameplay_panel.h"
#include "game/ui/panels/loading_panel.h"
#include "game/ui/panels/menu_panel.h"

using UI::Panels::UIPanel;

void UIManager::Awake() {
  allPanels = {loadingPanel.get(), menuPanel.get(), gameplayPanel.get(), finishSuccessPanel.get(),
               finishFailPanel.get()};
  for (const auto& panel : allPanels)
    if (!panel) engine::Log::Error("UIManager: a panel reference is missing");
  // Forced, because panels start with IsShown false and would be skipped, keeping whatever
  // visibility their canvas groups were loaded with.
  HideAllPanels(true);
  if (gameManager)
    gameManager->OnGameStateChanged.Add(this, &UIManager::GameManager_OnGameStateChanged);
  else
    engine::Log::Error("UIManager: no game manager is set");
  if (loadingPanel) loadingPanel->OnLoadingFinished.Add(this, &UIManager::LoadingPanel_OnLoadingFinished);
}

void UIManager::HideAllPanels(bool forceHide) {
  for (const auto& panel : allPanels)
    if (panel && (forceHide || panel->IsShown())) panel->HidePanel();
}

void UIManager::ShowPanel(UIPanel* panel) {
  HideAllPanels(false);
  if (panel) panel->ShowPanel();
}

void UIManager::GameManager_OnGameStateChanged(GameState /*oldState*/, GameState newState) {
  switch (newState) {
    case GameState::Loading: ShowPanel(loadingPanel.get()); break;
    case GameState::Menu: ShowPanel(menuPanel.get()); break;
    case GameState::Gameplay: ShowPanel(gameplayPanel.get()); break;
    case GameState::FinishSuccess: ShowPanel(finishSuccessPanel.get()); break;
    case GameState::FinishFail: ShowPanel(finishFailPanel.get()); break;
    default: HideAllPanels(false); break;
  }
}

void UIManager::LoadingPanel_OnLoadingFinished(bool extended) {
  GameManager* manager = gameManager.get();
  if (!manager) {
    engine::Log::Error("UIManager: loading finished without a game manager");
    return;
  }
  // Allows one extension at most: the second wait reports extended as true, so loading goes on
  // even if the remote data has still not been fetched.
  if (!extended && !manager->hooks().IsRemoteFetched()) {
    if (loadingPanel) {
      loadingPanel->ExtendLoading();
      return;
    }
  }
  manager->InitializeAfterLoading();
  for (const auto& panel : allPanels)
    if (panel) panel->Initialize(manager);
}
