#pragma once
// The gameplay panel: the container of the mini-games' HUDs; each new level shows its type's.
#include <vector>

#include "engine/core/ref.h"
#include "game/ui/panels/mini_game_panels.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class GameObject;
}

namespace UI::Panels {

class GameplayPanel : public UIPanel {
 public:
  engine::Ref<MiniGameHud> redLightPanel;
  std::vector<engine::Ref<engine::GameObject>> allPanels;  // every HUD object

  // Shows the HUD of the level's game type and binds it to the level.
  void UpdateUI(Level::LevelManager* level);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace UI::Panels
