#pragma once
// The race HUD inside the gameplay panel: the light indicator and the two texts the race writes.
#include "engine/core/ref.h"
#include "game/ui/panels/mini_game_panels.h"
#include "minigames/redlight/red_light_level_controller.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI::Panels {

class RedLightPanel : public MiniGameHud {
 public:
  using LightColor = MiniGames::RedLight::Scripts::RedLightLevelController::LightColor;

  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Image> greenLight;
  engine::Ref<engine::Image> redLight;

  // Binds the HUD to a new level: hands over the texts and follows its lights.
  void Init(Level::LevelManager& level) override;
  // Shows the green picture exactly on green, the red one otherwise.
  void ChangeLight(LightColor light);
};

}  // namespace UI::Panels
