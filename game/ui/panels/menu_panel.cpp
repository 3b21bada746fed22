/*
 * Starts the menu with its settings popup hidden and opens the popup when the settings button is
 * clicked.
 */
#include "game/ui/panels/menu_panel.h"

#include "engine/ui/button.h"

namespace UI::Panels {

void MenuPanel::Awake() {
  if (settingsPopup) settingsPopup->Hide();
  if (settingsButton)
    settingsButton->onClick.Add(
        [this] {
          if (settingsPopup) settingsPopup->Show();
        },
        this);
}

}  // namespace UI::Panels
