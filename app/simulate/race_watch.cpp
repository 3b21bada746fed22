/*
 * Follows a single race from its first active frame and freezes the result in a row. Each poll
 * finds the active level, copies the bots' flags, counts the red lights and only then looks for an
 * end, so the row includes what happened in the deciding frame. Once a result is set, later polls
 * return at once.
 */
#include "app/simulate/race_watch.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"

namespace app {

using MiniGames::RedLight::Scripts::RedLightLevelController;

void RaceWatch::Poll() {
  if (_result) return;
  const GameManager* manager = GameManager::Instance();
  const LevelController* levels =
      manager && manager->gameplayController ? manager->gameplayController->levelController.get() : nullptr;
  if (!levels) return;
  if (const auto* race = dynamic_cast<const RedLightLevelController*>(levels->activeLevel.get())) Poll(*race);
}

void RaceWatch::Begin(const RedLightLevelController& race) {
  _race = &race;
  _bots.clear();
  // The starting bots are fixed here; the row's bot count is the size of this list, whatever the
  // spawner's own list does later.
  if (const auto* spawner = race.botSpawner.get()) {
    _bots.reserve(spawner->bots.size());
    for (const auto& bot : spawner->bots)
      if (bot) _bots.push_back({bot.get()});
  }
}

void RaceWatch::Poll(const RedLightLevelController& race) {
  if (_result) return;
  // The race begins when it turns active; a level built behind the menu waits for the start.
  if (!_race) {
    if (!race.isActive) return;
    Begin(race);
  }
  if (&race != _race) return;  // another level: the watched one is gone undecided
  for (Bot& b : _bots) {
    if (const auto* bot = b.bot.get()) {
      b.finished = bot->isWin;
      b.shot = bot->isDied;
    }
  }
  const auto* player = race.player.get();
  const bool alive = player && !player->isDied;
  // Red lights of the race (turn 1 on: the first red before the start is nobody's danger).
  const bool red = race.currentLight == RedLightLevelController::LightColor::Red && race.turn > 0;
  // A red light is entered only while the player is still racing, and counted when it ends with
  // the player alive. Someone who outlives two red lights and is caught in the third gets 2.
  if (red && !_inRed && race.isActive && alive && !player->isWin) _inRed = true;
  if (!red && _inRed) {
    _inRed = false;
    if (alive) ++_reds;
  }
  // The win is tested first: a race that is also inactive in this frame would otherwise be taken
  // for a timeout.
  if (player && player->isWin) return Decide(race, RaceOutcome::Won);
  if (!race.isActive) Decide(race, alive ? RaceOutcome::TimedOut : RaceOutcome::Caught);
}

void RaceWatch::Decide(const RedLightLevelController& race, RaceOutcome outcome) {
  RaceRow row;
  row.outcome = outcome;
  // With 60 seconds on the clock and 22.5 left, the time used is 37.5; a negative time left is cut
  // to 60. The max keeps the upper bound from falling below 0, which std::clamp requires.
  row.finishTime = std::clamp(static_cast<double>(race.time) - race.timeLeft(), 0.0,
                              static_cast<double>(std::max(race.time, 0.0f)));
  row.bots = static_cast<int32_t>(_bots.size());
  for (const Bot& b : _bots) {
    row.botsFinished += b.finished ? 1 : 0;
    row.botsShot += b.shot ? 1 : 0;
  }
  row.redsSurvived = _reds;
  _result = row;
}

}  // namespace app
