#pragma once
// The menu: the start button (its own component) and the settings button with its popup.
#include "engine/core/ref.h"
#include "game/ui/panels/settings_popup.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class Button;
}

namespace UI::Panels {

class MenuPanel : public UIPanel {
 public:
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<SettingsPopup> settingsPopup;

 protected:
  void Awake() override;
};

}  // namespace UI::Panels
