#pragma once
// The race's template builders and its module registration.
//   "RedLight.Level"   a level: track, doll, guards and finish line, bot spawner, player
//   "RedLight.Runner"  the player ("kind": "player") or a bot look ("kind": "bot")
//   "RedLight.Guard"   a guard with its fire point
//   "RedLight.Effect"  a short-lived effect (hit effect, muzzle flash)
//   (the HUD builders: see red_light_hud_templates.h)
// Each template, and the level's "doll" entry, may carry "autoAnimations" (auto_animation_reader.h).
namespace MiniGames::RedLight::Scripts {

// Registers the race's access points, template builders, state behaviours and HUD components.
void RegisterRedLight();

}  // namespace MiniGames::RedLight::Scripts
