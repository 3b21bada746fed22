#include "minigames/redlight/red_light_settings.h"

#include <nlohmann/json.hpp>

#include "minigames/redlight/race_json.h"

namespace MiniGames::RedLight::Scripts {

void ReadSettings(const nlohmann::json& j, RedLightSettings& out) {
  Read(j, "botCount", out.botCount);
  Read(j, "botIQ", out.botIQ);
  Read(j, "runSpeed", out.runSpeed);
  Read(j, "acceleration", out.acceleration);
  Read(j, "deceleration", out.deceleration);
}

}  // namespace MiniGames::RedLight::Scripts
