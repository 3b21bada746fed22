/*
 * Showing the success panel starts the happy emoji, opens the red-light result sub-panel when the
 * active level is of that type, and then tells the manager's hooks; hiding takes these back.
 * Clicking the done button ends the gameplay through the manager.
 */
#include "game/ui/panels/finish_success_panel.h"

#include "engine/ui/button.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"

namespace UI::Panels {

namespace {
// The running level, when there is one.
Level::LevelManager* ActiveLevel() {
  ::GameManager* manager = ::GameManager::Instance();
  if (!manager || !manager->gameplayController || !manager->gameplayController->levelController)
    return nullptr;
  return manager->gameplayController->levelController->activeLevel.get();
}
}  // namespace

void FinishSuccessPanel::Awake() {
  if (doneButton)
    doneButton->onClick.Add(
        [this] {
          if (::GameManager* manager = GameManager()) manager->FullyFinishGameplay();
        },
        this);
  EnsureEmojiStart();
}

void FinishSuccessPanel::OnShowPanel() {
  UIPanel::OnShowPanel();
  PlayEmoji(Mood::Happy);
  Level::LevelManager* level = ActiveLevel();
  if (level && level->gameType == Level::GameType::RedLight && redLightFinishPanel)
    redLightFinishPanel->Show();
  if (::GameManager* manager = ::GameManager::Instance()) manager->hooks().OnSuccessPanelShown(*this);
}

void FinishSuccessPanel::OnHidePanel() {
  UIPanel::OnHidePanel();
  // The animation stops before the hook runs, and the emoji returns to its resting pose only after
  // it.
  KillEmoji();
  if (::GameManager* manager = ::GameManager::Instance()) manager->hooks().OnSuccessPanelHidden(*this);
  ResetEmoji();
  // Hidden without asking for the level's type, so it also closes when no level is active any
  // more.
  if (redLightFinishPanel) redLightFinishPanel->Hide();
}

}  // namespace UI::Panels
