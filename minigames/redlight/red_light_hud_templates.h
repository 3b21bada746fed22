#pragma once
// Template builders of the race's screen-space parts:
//   "RedLight.Hud"          the race HUD (light indicator, caption, countdown, elimination feed)
//   "RedLight.FinishPanel"  the success sub-panel's portrait grid with strike-out overlays
// (A translation unit of their own: the UI and scene layers each define a Texture type.)
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace MiniGames::RedLight::Scripts {

void RegisterRedLightHud();
// The text showing a runner's number, on object.
engine::Ref<engine::Text> AddRunnerNumber(engine::GameObject& object, engine::Color color);

}  // namespace MiniGames::RedLight::Scripts
