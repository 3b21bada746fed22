/*
 * Plays the sad emoji while the failure panel is up and turns a retry click into RetryGameplay;
 * until Initialize has handed over the manager, a click does nothing.
 */
#include "game/ui/panels/finish_fail_panel.h"

#include "engine/ui/button.h"
#include "game/game_manager.h"

namespace UI::Panels {

void FinishFailPanel::Awake() {
  if (retryButton)
    retryButton->onClick.Add(
        [this] {
          if (::GameManager* manager = GameManager()) manager->RetryGameplay();
        },
        this);
  EnsureEmojiStart();
}

void FinishFailPanel::OnShowPanel() {
  UIPanel::OnShowPanel();
  PlayEmoji(Mood::Sad);
}

void FinishFailPanel::OnHidePanel() {
  UIPanel::OnHidePanel();
  ResetEmoji();
}

}  // namespace UI::Panels
