// Headless red-light races through the engine (objects, tweens, delayed calls, animators,
// particles, events): simulated seconds per wall-clock second at 60 frames and 50 physics
// steps per second, heap allocations per frame, and a plain flat-array model of the same race
// as the physical-limit reference in the same binary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"
#include "minigames/redlight/red_light_settings.h"
#include "minigames/redlight/red_light_templates.h"

namespace {

using namespace MiniGames::RedLight::Scripts;
using LightColor = RedLightLevelController::LightColor;
constexpr double kFrame = 1.0 / 60.0;

class BenchShell : public RaceShell {
 public:
  engine::Event<>& GameplayStarted() override { return started; }
  engine::Event<bool>& GameplayFinished() override { return finished; }
  void FinishGameplay(bool, float) override { decided = true; }
  bool IsHeld() override { return held; }
  void ActivateCamera(RaceCamera, float) override {}
  void SetCameraTargets(engine::Transform&) override {}
  void DollCameraLook(engine::Transform&, float) override {}
  void ResetDollCamera() override {}
  engine::Event<> started;
  engine::Event<bool> finished;
  bool held = false, decided = false;
};

// The authored levels, plus a stress level with the most bots a level may hold, in a scratch
// resources folder.
const char* Assets() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path authored = BENCH_ASSETS_DIR;
    const auto scratch = std::filesystem::temp_directory_path() / "race_bench_assets";
    std::filesystem::remove_all(scratch);
    std::filesystem::copy(authored, scratch, std::filesystem::copy_options::recursive);
    std::ifstream in(authored / "Levels/RedLight07.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level["levelSettings"]["botCount"] = kMaxBots;
    level["levelSettings"]["botIQ"] = {0, 100};
    level["countInLine"] = 24;
    level["lineDistance"] = 1.2;
    level["time"] = 600;
    std::ofstream(scratch / "Levels/Stress.json") << level.dump();
    return scratch;
  }();
  return root.c_str();
}

// One race in its own world, played by a careful player.
struct EngineRace {
  explicit EngineRace(const char* levelName, uint32_t seed) {
    engine::Resources::SetRoot(Assets());
    engine::Random::InitState(seed);
    RegisterRedLight();
    RaceShell::Install(&shell);
    RedLightBot::win.Add([this](RedLightBot*) { ++finishers; });
    RedLightRunner::runnerKilled.Add([this] { ++eliminations; });
    RedLightRunner::needMuzzle.Add(
        [this](engine::Vector3, float) { lastShotFrame = engine::Time::FrameCount(); });
    engine::GameObject* object = engine::Templates::Instantiate(levelName);
    level = object ? object->GetComponent<RedLightLevelController>() : nullptr;
    world->Step(kFrame);
    shell.started.Invoke();
  }
  // The level leaves while its shell is alive; the shell slot and the events go with the world.
  ~EngineRace() { world.reset(); }
  void Frame() {
    shell.held = level->currentLight == LightColor::Green && level->dollController->IsFacingAway();
    world->Step(kFrame);
  }
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  BenchShell shell;
  RedLightLevelController* level = nullptr;
  int finishers = 0, eliminations = 0;
  int64_t lastShotFrame = -1000;
  // No shot in flight: its flash and hit effect (0.2 s on, 0.25 s under slow motion) are made.
  bool Quiet() const { return engine::Time::FrameCount() - lastShotFrame > 40; }
};

// Allocations are split three ways: all frames; quiet frames (no shot in flight, no object
// made), which must be exactly 0 once the process has played its first race (coroutine frames
// stay pooled process-wide after it); and the whole race without the frames that made objects.
void EngineRaceBench(benchmark::State& state, const char* levelName, int bots) {
  auto race = std::make_unique<EngineRace>(levelName, 7);
  if (!race->level) {
    state.SkipWithError("level not built");
    return;
  }
  // A level the data reader trimmed would race fewer bots than the name says.
  if (static_cast<int>(race->level->botSpawner->bots.size()) != race->level->levelSettings.botCount ||
      race->level->levelSettings.botCount != bots) {
    state.SkipWithError("the level did not spawn the bots asked for");
    return;
  }
  int64_t frames = 0, quietFrames = 0;
  uint64_t quietAllocs = 0, laterQuietAllocs = 0, allAllocs = 0, noCreationAllocs = 0;
  int races = 1;
  double raceSeconds = 0;
  for (auto _ : state) {
    const size_t objects = engine::Object::LiveCount();
    const uint64_t before = bench::AllocationCount();
    race->Frame();
    const uint64_t spent = bench::AllocationCount() - before;
    allAllocs += spent;
    if (engine::Object::LiveCount() <= objects) noCreationAllocs += spent;
    if (engine::Object::LiveCount() == objects && race->Quiet()) {  // no shot's effects this frame
      quietAllocs += spent;
      if (races > 1) laterQuietAllocs += spent;
      ++quietFrames;
    }
    ++frames;
    raceSeconds += kFrame;
    if (raceSeconds > 90.0) {  // a new race on the same level
      state.PauseTiming();
      race.reset();
      race = std::make_unique<EngineRace>(levelName, static_cast<uint32_t>(frames));
      raceSeconds = 0;
      ++races;
      state.ResumeTiming();
    }
  }
  const auto perFrame = [](uint64_t allocs, int64_t n) {
    return n ? static_cast<double>(allocs) / static_cast<double>(n) : 0.0;
  };
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = perFrame(allAllocs, frames);
  state.counters["allocs_per_frame_no_creation"] = perFrame(noCreationAllocs, frames);
  state.counters["allocs_per_quiet_frame"] = perFrame(quietAllocs, quietFrames);
  state.counters["quiet_allocs"] = static_cast<double>(quietAllocs);
  state.counters["quiet_allocs_later_races"] = static_cast<double>(laterQuietAllocs);
  state.counters["races"] = races;
  state.counters["bots"] = static_cast<double>(race->level->levelSettings.botCount);
}

void BM_EngineRace40(benchmark::State& state) { EngineRaceBench(state, "Levels/RedLight07", 40); }
void BM_EngineRaceMaxBots(benchmark::State& state) { EngineRaceBench(state, "Levels/Stress", kMaxBots); }
BENCHMARK(BM_EngineRace40)->Iterations(60 * 180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRaceMaxBots)->Iterations(60 * 120)->Unit(benchmark::kMicrosecond);

// The same race as plain arrays: one light cycle, 50 Hz movement, per-frame bot decisions, the
// search as one sweep. What the engine version costs above this is the engine's overhead.
struct FlatRace {
  explicit FlatRace(int bots, uint32_t seed) : n(bots) {
    engine::Random::InitState(seed);
    z.resize(n);
    speed.assign(n, 0.0f);
    target.assign(n, 0.0f);
    iq.resize(n);
    run.assign(n, 0);
    correct.assign(n, 0);
    moving.assign(n, 0);
    react.assign(n, 0.0);
    died.assign(n, 0);
    out.assign(n, 0);
    for (int i = 0; i < n; ++i) {
      z[i] = -engine::Random::Range(0.0f, 1.5f) - 2.0f * static_cast<float>(i / 6);
      iq[i] = engine::Random::Range(25.0f, 85.0f);
    }
    nextChange = 3.0;
  }
  void Decide(bool green) {
    for (int i = 0; i < n; ++i) {
      iq[i] += 1.0f;
      correct[i] = iq[i] > static_cast<float>(engine::Random::Range(0, 100));
      moving[i] = 0;
      const float m = std::clamp(1.0f - iq[i] / 100.0f - 0.1f * static_cast<float>(turn), 0.0f, 1.0f);
      react[i] = now + engine::Random::Range(0.0f, m);
    }
    this->green = green;
  }
  void Frame() {
    now += kFrame;
    while (fixedTime + 0.02 <= now) {
      fixedTime += 0.02;
      for (int i = 0; i < n; ++i) {
        if (out[i]) continue;
        const float rate = speed[i] > target[i] ? 4.5f : 6.0f;
        speed[i] += (target[i] - speed[i]) * std::min(0.02f * rate, 1.0f);
        if (speed[i] == 0.0f) continue;
        if (!green && run[i]) died[i] = 1;
        z[i] += speed[i] * 0.02f;
        if (!died[i] && z[i] >= 40.0f) out[i] = 2;
      }
    }
    for (int i = 0; i < n; ++i) {
      if (out[i]) continue;
      if (!moving[i] && now >= react[i]) moving[i] = 1;
      bool r = false;
      if (!moving[i])
        r = false;
      else if (!correct[i] && !green)
        r = true;
      else if (iq[i] < static_cast<float>(engine::Random::Range(0, 100)))
        r = false;
      else
        r = green;
      run[i] = r;
      target[i] = r ? 6.0f : 0.0f;
    }
    if (now >= nextChange) {
      ++turn;
      Decide(!green);
      nextChange =
          now + (green ? engine::Random::Range(1.2f, 3.0f) : 1.75 + 0.5 * engine::Random::Range(1.2f, 3.0f));
      if (!green) searchAt = now + 1.25;
    }
    if (searchAt > 0 && now >= searchAt) {
      for (int i = 0; i < n; ++i)
        if (died[i] && !out[i]) out[i] = 1;
      searchAt = -1;
    }
  }
  int n;
  std::vector<float> z, speed, target, iq;
  std::vector<uint8_t> run, correct, moving, died, out;
  std::vector<double> react;
  double now = 0, fixedTime = 0, nextChange = 0, searchAt = -1;
  bool green = false;
  int turn = 0;
};

void BM_FlatRace(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  FlatRace race(bots, 7);
  int64_t frames = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    race.Frame();
    if (++frames % (60 * 90) == 0) race = FlatRace(bots, static_cast<uint32_t>(frames));
  }
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FlatRace)->Arg(40)->Arg(kMaxBots)->Unit(benchmark::kMicrosecond);

// The same seed and touches give the same finishers and eliminations on every run; and how
// often bots of each skill fifth are shot (the exposure at the first physics step of a red).
void BM_SameSeedSameRace(benchmark::State& state) {
  int finishers[2] = {}, eliminations[2] = {};
  std::vector<double> shotByFifth(5, 0.0), countByFifth(5, 0.0);
  for (auto _ : state) {
    for (int run = 0; run < 2; ++run) {
      EngineRace race("Levels/Stress", 2024);
      std::vector<std::pair<RedLightBot*, float>> skill;
      for (auto& b : race.level->botSpawner->bots) skill.emplace_back(b.get(), b->IQ);
      for (int f = 0; f < 60 * 60; ++f) race.Frame();
      finishers[run] = race.finishers;
      eliminations[run] = race.eliminations;
      if (run == 0)
        for (auto& [bot, iq] : skill) {
          const int fifth = std::clamp(static_cast<int>(iq / 20.0f), 0, 4);
          countByFifth[fifth] += 1;
          shotByFifth[fifth] += bot->isDied ? 1 : 0;
        }
    }
  }
  if (finishers[0] != finishers[1] || eliminations[0] != eliminations[1]) state.SkipWithError("runs differ");
  state.counters["finishers"] = finishers[0];
  state.counters["eliminations"] = eliminations[0];
  for (int i = 0; i < 5; ++i)
    state.counters["caught_iq" + std::to_string(i * 20) + "_" + std::to_string(i * 20 + 20)] =
        countByFifth[i] > 0 ? shotByFifth[i] / countByFifth[i] : 0.0;
}
BENCHMARK(BM_SameSeedSameRace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
