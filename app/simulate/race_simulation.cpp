#include "app/simulate/race_simulation.h"

#include <fmt/format.h>

#include "app/player/game_session.h"
#include "app/player/player.h"
#include "app/simulate/race_watch.h"
#include "engine/core/log.h"
#include "engine/data/player_prefs.h"
#include "engine/data/remote_config_registry.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"

namespace app {
namespace {

// 2026-01-01T00:00:00Z in 100-ns ticks: every simulated race starts on the same date.
constexpr int64_t kClockStart = 639028224000000000;

// The first error line written while it is installed.
class FirstError : public engine::LogSink {
 public:
  FirstError() { engine::Log::AddSink(this); }
  ~FirstError() override { engine::Log::RemoveSink(this); }
  FirstError(const FirstError&) = delete;
  FirstError& operator=(const FirstError&) = delete;
  void Write(const engine::LogEntry& entry) override {
    if (text.empty() && entry.type >= engine::LogType::Error) text = entry.text;
  }
  std::string text;
};

// The process-wide state a run leaves behind (remote-config fields, registered builders, the
// resources root, the installed store) is reset around each race, so a row depends on its job
// alone, whatever the worker played before.
struct ProcessState {
  ProcessState() { engine::RemoteConfigRegistry::RestoreInitialValues(); }
  ~ProcessState() {
    engine::PlayerPrefs::Install(nullptr);
    engine::Templates::ClearBuilders();
    engine::Resources::ResetRoot();
    engine::RemoteConfigRegistry::RestoreInitialValues();
  }
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;
};

}  // namespace

std::optional<RaceRow> SimulateRace(const RaceJob& job, const std::string& assetsDir, std::string& error) {
  const ProcessState state;
  const std::string name =
      fmt::format("level {} seed {} skill {} reaction {}", job.level, job.seed, job.skill, job.reaction);
  PlayerOptions options;
  options.headless = true;
  options.autoplay = true;
  options.autoplaySkill = job.skill;
  options.autoplayReaction = job.reaction;
  options.level = job.level;
  options.seed = job.seed;
  options.assetsDir = assetsDir;
  options.memoryStore = true;
  options.quiet = true;
  options.clockStart = kClockStart;
  options.frames = kMaxRaceFrames;
  FirstError logged;
  Player player(options);
  if (player.Start()) {
    error =
        fmt::format("{}: the player could not start{}", name, logged.text.empty() ? "" : ": " + logged.text);
    return std::nullopt;
  }
  GameSession game(player);
  if (!game.Load()) {
    error = fmt::format("{}: {}", name, logged.text.empty() ? "the game could not be loaded" : logged.text);
    return std::nullopt;
  }
  RaceWatch watch;
  player.afterFrame().Add([&] {
    watch.Poll();
    if (watch.result()) player.Stop();
  });
  player.Run();
  if (!watch.result()) {
    error = fmt::format("{}: the race was not decided within {} frames", name, kMaxRaceFrames);
    return std::nullopt;
  }
  RaceRow row = *watch.result();
  row.level = job.level;
  row.seed = job.seed;
  row.skill = job.skill;
  row.reaction = job.reaction;
  return row;
}

}  // namespace app
