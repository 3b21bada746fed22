#pragma once
// The race HUD inside the gameplay panel: the light indicator and the two texts the race writes.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "minigames/redlight/red_light_level_controller.h"

namespace MiniGames::RedLight::Scripts {
class RaceImage;
class RaceText;
}  // namespace MiniGames::RedLight::Scripts

namespace UI::Panels {

class RedLightPanel : public engine::Behaviour {
 public:
  using LightColor = MiniGames::RedLight::Scripts::RedLightLevelController::LightColor;

  engine::Ref<MiniGames::RedLight::Scripts::RaceText> infoText;
  engine::Ref<MiniGames::RedLight::Scripts::RaceText> timeText;
  engine::Ref<MiniGames::RedLight::Scripts::RaceImage> greenLight;
  engine::Ref<MiniGames::RedLight::Scripts::RaceImage> redLight;

  // Binds the HUD to a new level: hands over the texts and follows its lights.
  void Init(Level::LevelManager* level);
  // Shows the green picture exactly on green, the red one otherwise.
  void ChangeLight(LightColor light);
};

}  // namespace UI::Panels
