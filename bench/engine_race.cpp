/*
 * Plays one red-light race without a screen and logs which bot finished or was eliminated on which
 * frame. The constructor prepares the process-wide state (asset root, random seed, shell slot,
 * static race events) before it builds the level, and each Frame() then sets the player's input
 * and steps the world once. Because that state is shared, one race must be destroyed before the
 * next is made. The destructor resets the world explicitly, since member order alone would destroy
 * the shell first.
 */
#include "bench/engine_race.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"
#include "minigames/redlight/red_light_settings.h"
#include "minigames/redlight/red_light_templates.h"

namespace bench {

using namespace MiniGames::RedLight::Scripts;
using LightColor = RedLightLevelController::LightColor;

class EngineRace::Shell : public RaceShell {
 public:
  engine::Event<>& GameplayStarted() override { return started; }
  engine::Event<bool>& GameplayFinished() override { return finished; }
  void FinishGameplay(bool, float) override {}
  bool IsHeld() override { return held; }
  void ActivateCamera(RaceCamera, float) override {}
  void SetCameraTargets(engine::Transform&) override {}
  void DollCameraLook(engine::Transform&, float) override {}
  void ResetDollCamera() override {}
  engine::Event<> started;
  engine::Event<bool> finished;
  bool held = false;
};

const std::filesystem::path& RaceAssets(const std::filesystem::path& authored) {
  // One folder per process: tests and benches may run side by side. It goes when the process ends.
  struct Scratch {
    std::filesystem::path root;
    explicit Scratch(const std::filesystem::path& authored)
        : root(std::filesystem::temp_directory_path() / ("race_assets_" + std::to_string(getpid()))) {
      // A folder left under the same process id would make the copy below throw, as it does not
      // overwrite existing files.
      std::filesystem::remove_all(root);
      std::filesystem::copy(authored, root, std::filesystem::copy_options::recursive);
      std::ifstream in(authored / "Levels/RedLight07.json");
      nlohmann::json level = nlohmann::json::parse(in);
      level["levelSettings"]["botCount"] = kMaxBots;
      level["levelSettings"]["botIQ"] = {0, 100};
      level["countInLine"] = 24;
      level["lineDistance"] = 1.2;
      level["time"] = 600;
      std::ofstream(root / "Levels/Stress.json") << level.dump();
      // The same JSON object is reused, so NoBots also keeps the line count, spacing and time set
      // above.
      level["levelSettings"]["botCount"] = 0;  // the level's own cost, without runners but the player
      std::ofstream(root / "Levels/NoBots.json") << level.dump();
    }
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(root, ignored);
    }
  };
  // Built on the first call only; a later call with another path still gets the first folder.
  static const Scratch scratch(authored);
  return scratch.root;
}

EngineRace::EngineRace(const std::filesystem::path& assets, const char* level, uint32_t seed)
    : _world(std::make_unique<engine::World>()), _shell(std::make_unique<Shell>()) {
  engine::Resources::SetRoot(assets.string());
  engine::Random::InitState(seed);
  RegisterRedLight();
  RaceShell::Install(_shell.get());
  RedLightBot::win.Add([this](RedLightBot* bot) {
    ++_finishers;
    _events.push_back({engine::Time::FrameCount(), IndexOf(bot), RaceEvent::Kind::Finished});
  });
  RedLightRunner::runnerKilled.Add([this] {
    ++_eliminations;
    // The event names nobody: the one killed is the one newly marked so.
    for (size_t i = 0; i < _bots.size(); ++i) {
      // Each event logs at most one bot, so if two are already marked, the lower index is logged
      // now and the other on the next event.
      if (_logged[i] || !_bots[i]->IsKilled()) continue;
      _logged[i] = 1;
      _events.push_back({engine::Time::FrameCount(), static_cast<int32_t>(i), RaceEvent::Kind::Eliminated});
      break;
    }
  });
  RedLightRunner::needMuzzle.Add(
      [this](engine::Vector3, float) { _lastShotFrame = engine::Time::FrameCount(); });
  std::string name = "Levels/";
  name += level;
  engine::GameObject* object = engine::Templates::Instantiate(name);
  // Stays null when the level can't be built; check level() before calling Frame(), which
  // dereferences it.
  _level = object ? object->GetComponent<RedLightLevelController>() : nullptr;
  if (_level && _level->botSpawner) {
    for (auto& b : _level->botSpawner->bots) _bots.push_back(b.get());
    _logged.assign(_bots.size(), 0);
    // Room for a finish and an elimination per bot plus 8 spare (40 bots give 88), so logging
    // doesn't allocate during measured frames.
    _events.reserve(2 * _bots.size() + 8);
  }
  _world->Step(kRaceFrame);
  _shell->started.Invoke();
}

// The level leaves while its shell is alive; the shell slot and the events go with the world.
EngineRace::~EngineRace() { _world.reset(); }

void EngineRace::Frame() {
  // Decided before the step, so the player reacts to the light and doll as the previous frame left
  // them.
  _shell->held = _level->currentLight == LightColor::Green && _level->dollController->IsFacingAway();
  _world->Step(kRaceFrame);
}

// After a shot on frame 100, this is true again from frame 141; the initial -1000 makes it true
// before any shot.
bool EngineRace::Quiet() const { return engine::Time::FrameCount() - _lastShotFrame > 40; }

int32_t EngineRace::IndexOf(const RedLightBot* bot) const {
  const auto it = std::find(_bots.begin(), _bots.end(), bot);
  return it == _bots.end() ? -1 : static_cast<int32_t>(it - _bots.begin());
}

}  // namespace bench
