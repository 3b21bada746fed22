#include "minigames/redlight/red_light_panel.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UI::Panels {

using MiniGames::RedLight::Scripts::RedLightLevelController;

void RedLightPanel::Init(Level::LevelManager& level) {
  auto* race = dynamic_cast<RedLightLevelController*>(&level);
  if (!race) {
    engine::Log::Error("RedLightPanel::Init(): the level is not a red-light level");
    return;
  }
  race->SetTexts(infoText.get(), timeText.get());
  // The subscription lives in the level's event and ends with it; it skips a destroyed panel.
  race->lightActivated.Add(this, &RedLightPanel::ChangeLight);
}

void RedLightPanel::ChangeLight(LightColor light) {
  if (auto* g = greenLight.get()) g->SetEnabled(light == LightColor::Green);
  if (auto* r = redLight.get()) r->SetEnabled(light != LightColor::Green);
}

}  // namespace UI::Panels
