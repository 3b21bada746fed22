/*
 * Fills the race settings from JSON, giving the reader a range for each number: the bot count is
 * bounded by kMaxBots, the speed and both rates by 1000.
 */
#include "minigames/redlight/red_light_settings.h"

namespace MiniGames::RedLight::Scripts {

void ReadFields(const engine::JsonReader& r, RedLightSettings& out) {
  r.Read("botCount", out.botCount, engine::JsonRange::Count(kMaxBots));
  r.Read("botIQ", out.botIQ, engine::FloatRange{0.0, 100.0});
  r.Read("runSpeed", out.runSpeed, engine::FloatRange{0.0, 1000.0});
  r.Read("acceleration", out.acceleration, engine::FloatRange{0.0, 1000.0});
  r.Read("deceleration", out.deceleration, engine::FloatRange{0.0, 1000.0});
}

}  // namespace MiniGames::RedLight::Scripts
