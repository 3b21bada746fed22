#pragma once
// The race's template builders and its module registration.
//   "RedLight.Level"   a level: track, doll, guards and finish line, bot spawner, player
//   "RedLight.Runner"  the player ("kind": "player") or a bot look ("kind": "bot")
//   "RedLight.Guard"   a guard with its fire point
//   "RedLight.Effect"  a short-lived effect (hit effect, muzzle flash)
//   (the HUD builders: see red_light_hud_templates.h)
namespace engine {
class World;
}

namespace MiniGames::RedLight::Scripts {

// Installs the race clock in world, registers the race's access points and builders.
void RegisterRedLight(engine::World& world);

}  // namespace MiniGames::RedLight::Scripts
