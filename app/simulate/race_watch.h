#pragma once
// Watches the first race of a run, frame by frame, and tells when and how it was decided: won
// (the player crossed the line), caught (seen moving on red) or timed out; with the countdown
// time used, the bots that crossed or were caught by then, and the red lights the player lived
// through. Bots leave the race's list when they win or are shot, so they are held here.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/simulate/race_row.h"
#include "engine/core/ref.h"

namespace MiniGames::RedLight::Scripts {
class RedLightLevelController;
class RedLightBot;
}  // namespace MiniGames::RedLight::Scripts

namespace app {

class RaceWatch {
 public:
  // After every frame: finds the game's running race and follows it.
  void Poll();
  // The same for a given race (tests drive one directly).
  void Poll(const MiniGames::RedLight::Scripts::RedLightLevelController& race);
  // Set once the race is decided; the row's level, seed, skill and reaction are left to the caller.
  const std::optional<RaceRow>& result() const { return _result; }

 private:
  struct Bot {
    engine::Ref<MiniGames::RedLight::Scripts::RedLightBot> bot;
    bool finished = false, shot = false;
  };
  void Begin(const MiniGames::RedLight::Scripts::RedLightLevelController& race);
  void Decide(const MiniGames::RedLight::Scripts::RedLightLevelController& race, RaceOutcome outcome);

  const MiniGames::RedLight::Scripts::RedLightLevelController* _race = nullptr;
  std::vector<Bot> _bots;
  bool _inRed = false;  // a red light of the race began with the player in it
  int32_t _reds = 0;
  std::optional<RaceRow> _result;
};

}  // namespace app
