/*
 * Writes a trace event when a runner becomes caught, killed or won. Poll adds newly seen runners
 * to _runners, then compares each runner's state with the flags kept from the previous poll.
 * Entries stay after a bot has left the race's list, so its death is still noticed; Reset clears
 * them between levels.
 */
#include "app/player/runner_tracer.h"

#include "app/player/trace_writer.h"
#include "engine/scene/renderer.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"

namespace app {

using MiniGames::RedLight::Scripts::RedLightLevelController;
using MiniGames::RedLight::Scripts::RedLightRunner;

void RunnerTracer::Track(RedLightRunner* runner, bool player) {
  if (!runner) return;
  for (const Traced& known : _runners)
    if (known.runner.get() == runner) return;
  // The flags start false, so a state already reached when the runner is first seen is traced in
  // that same poll.
  _runners.push_back({runner, runner->ID, player, false, false, false});
}

void RunnerTracer::Poll(RedLightLevelController& race) {
  Track(race.player.get(), true);
  if (auto* spawner = race.botSpawner.get()) {
    for (auto& bot : spawner->bots) Track(bot.get(), false);
  }
  for (Traced& r : _runners) {
    RedLightRunner* runner = r.runner.get();
    if (!runner) continue;
    // The search tints the runners it caught with the race's red material.
    const bool caught = runner->renderer && race.redMaterial && runner->renderer->sharedMaterial() == race.redMaterial;
    if (caught && !r.caught) _trace.Runner("caught", r.id, r.player);
    if (runner->isDied && !r.killed) _trace.Runner("killed", r.id, r.player);
    if (runner->isWin && !r.won) _trace.Runner("won", r.id, r.player);
    r.caught = caught;
    r.killed = runner->isDied;
    r.won = runner->isWin;
  }
}

}  // namespace app
