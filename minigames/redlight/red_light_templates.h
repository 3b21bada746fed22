#pragma once
// The race's template builders and its module registration.
//   "RedLight.Level"   a level: track, doll, guards and finish line, bot spawner, player
//   "RedLight.Runner"  the player ("kind": "player") or a bot look ("kind": "bot")
//   "RedLight.Guard"   a guard with its fire point
//   "RedLight.Effect"  a short-lived effect (hit effect, muzzle flash)
//   "RedLight.Hud"     the race HUD (light indicator, caption, countdown, elimination feed)
//   "RedLight.FinishPanel"  the success sub-panel's portrait grid with strike-out overlays
namespace engine {
class World;
}

namespace MiniGames::RedLight::Scripts {

// Installs the race clock in world, registers the race's access points and builders.
void RegisterRedLight(engine::World& world);

}  // namespace MiniGames::RedLight::Scripts
