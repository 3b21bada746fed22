#pragma once
// One red-light race played headless through the engine by a careful player (it holds only on
// green while the doll looks away), with a log of the bots' finishes and eliminations, and the
// assets it runs on: the authored levels plus "Levels/Stress", the most bots a level may hold, and
// "Levels/NoBots", level 7 without its bots.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/race_reference.h"
#include "minigames/redlight/race_shell.h"

namespace engine {
class World;
}  // namespace engine
namespace MiniGames::RedLight::Scripts {
class RedLightBot;
class RedLightLevelController;
}  // namespace MiniGames::RedLight::Scripts

namespace bench {

inline constexpr double kRaceFrame = 1.0 / 60.0;

// A scratch copy of the authored assets with the stress level added; made once per process.
const std::filesystem::path& RaceAssets(const std::filesystem::path& authored);

class EngineRace {
 public:
  EngineRace(const std::filesystem::path& assets, const char* level, uint32_t seed);
  ~EngineRace();
  EngineRace(const EngineRace&) = delete;
  EngineRace& operator=(const EngineRace&) = delete;

  void Frame();

  MiniGames::RedLight::Scripts::RedLightLevelController* level() const { return _level; }
  // Bots as spawned (the spawner's own list loses them as they finish or are shot).
  const std::vector<MiniGames::RedLight::Scripts::RedLightBot*>& bots() const { return _bots; }
  const std::vector<RaceEvent>& events() const { return _events; }
  int finishers() const { return _finishers; }
  int eliminations() const { return _eliminations; }
  // No shot in flight: its flash and hit effect (0.2 s on, 0.25 s under slow motion) are made.
  bool Quiet() const;

 private:
  class Shell;
  int32_t IndexOf(const MiniGames::RedLight::Scripts::RedLightBot* bot) const;

  std::unique_ptr<engine::World> _world;
  std::unique_ptr<Shell> _shell;
  MiniGames::RedLight::Scripts::RedLightLevelController* _level = nullptr;
  std::vector<MiniGames::RedLight::Scripts::RedLightBot*> _bots;
  std::vector<RaceEvent> _events;
  std::vector<uint8_t> _logged;  // per bot: its elimination is in the log
  int _finishers = 0, _eliminations = 0;
  int64_t _lastShotFrame = -1000;
};

}  // namespace bench
