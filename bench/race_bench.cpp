// Headless red-light races through the engine (objects, tweens, delayed calls, animators,
// particles, events): simulated seconds per wall-clock second at 60 frames and 50 physics
// steps per second, heap allocations per frame, and the same race played by a plain-array
// reference (bench/race_reference.h) in the same binary. Before timing, each size checks that the
// engine and the reference give the same finishes and eliminations, bot by bot and frame by frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/engine_race.h"
#include "bench/race_reference.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_settings.h"

namespace {

using namespace MiniGames::RedLight::Scripts;
using bench::EngineRace;
using bench::RaceSetup;
using bench::ReferenceRace;
constexpr double kFrame = bench::kRaceFrame;
constexpr int kRaceFrames = 60 * 90;  // each race runs 90 s, then a new one starts

const std::filesystem::path& Assets() { return bench::RaceAssets(BENCH_ASSETS_DIR); }

// Empty when the engine and the reference play the seeded race alike: the same finishes and
// eliminations (bot and frame), and the generator left in the same state.
std::string Mismatch(const char* level, uint32_t seed) {
  std::vector<bench::RaceEvent> events;
  engine::Random::State state;
  {
    EngineRace race(Assets(), level, seed);
    if (!race.level()) return "the level was not built";
    for (int f = 0; f < kRaceFrames; ++f) race.Frame();
    events = race.events();
    state = engine::Random::GetState();
  }
  ReferenceRace reference(RaceSetup::Load(Assets(), level), seed);
  for (int f = 0; f < kRaceFrames; ++f) reference.Frame();
  if (reference.unsupported()) return "the race takes a turn the reference does not play";
  const auto& want = reference.events();
  const auto differ = std::mismatch(events.begin(), events.end(), want.begin(), want.end());
  if (differ.first != events.end() || differ.second != want.end())
    return "the reference's race differs at event " + std::to_string(differ.first - events.begin()) + " of " +
           std::to_string(events.size());
  if (state != engine::Random::GetState()) return "the generators end apart";
  if (events.empty()) return "nothing happened in the race";
  return {};
}

// Allocations are split three ways: all frames; quiet frames (no shot in flight, no object
// made), which must be exactly 0 once the process has played its first race (coroutine frames
// stay pooled process-wide after it); and the whole race without the frames that made objects.
void EngineRaceBench(benchmark::State& state, const char* levelName, int bots) {
  if (const std::string why = Mismatch(levelName, 7); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  auto race = std::make_unique<EngineRace>(Assets(), levelName, 7);
  // A level the data reader trimmed would race fewer bots than the name says.
  if (static_cast<int>(race->bots().size()) != race->level()->levelSettings.botCount ||
      race->level()->levelSettings.botCount != bots) {
    state.SkipWithError("the level did not spawn the bots asked for");
    return;
  }
  int64_t frames = 0, quietFrames = 0;
  uint64_t quietAllocs = 0, laterQuietAllocs = 0, allAllocs = 0, noCreationAllocs = 0;
  int races = 1;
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
    if (frames % kRaceFrames == 0) {  // a new race on the same level
      state.PauseTiming();
      race.reset();
      race = std::make_unique<EngineRace>(Assets(), levelName, static_cast<uint32_t>(frames));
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
  state.counters["bots"] = static_cast<double>(race->level()->levelSettings.botCount);
}

void BM_EngineRace40(benchmark::State& state) { EngineRaceBench(state, "RedLight07", 40); }
void BM_EngineRaceMaxBots(benchmark::State& state) { EngineRaceBench(state, "Stress", kMaxBots); }
BENCHMARK(BM_EngineRace40)->Iterations(60 * 180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRaceMaxBots)->Iterations(60 * 120)->Unit(benchmark::kMicrosecond);

// Level 7 without its bots: what every frame of that race costs before any bot (the world's
// phases, the player, the doll, the guards and the flags with their ambient animation).
void BM_EngineRaceNoBots(benchmark::State& state) {
  auto race = std::make_unique<EngineRace>(Assets(), "NoBots", 7);
  if (!race->level() || !race->bots().empty()) {
    state.SkipWithError("the level was not built without bots");
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    race->Frame();
    if (++frames % kRaceFrames == 0) {
      state.PauseTiming();
      race.reset();
      race = std::make_unique<EngineRace>(Assets(), "NoBots", static_cast<uint32_t>(frames));
      state.ResumeTiming();
    }
  }
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineRaceNoBots)->Iterations(60 * 180)->Unit(benchmark::kMicrosecond);

// The same races through the plain-array reference: same levels, seeds and restarts.
void ReferenceRaceBench(benchmark::State& state, const char* levelName) {
  if (const std::string why = Mismatch(levelName, 7); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const RaceSetup setup = RaceSetup::Load(Assets(), levelName);
  auto race = std::make_unique<ReferenceRace>(setup, 7);
  int64_t frames = 0;
  uint64_t allocs = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    race->Frame();
    allocs += bench::AllocationCount() - before;
    if (++frames % kRaceFrames == 0) {
      state.PauseTiming();
      race = std::make_unique<ReferenceRace>(setup, static_cast<uint32_t>(frames));
      state.ResumeTiming();
    }
  }
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["bots"] = setup.bots;
}
void BM_ReferenceRace40(benchmark::State& state) { ReferenceRaceBench(state, "RedLight07"); }
void BM_ReferenceRaceMaxBots(benchmark::State& state) { ReferenceRaceBench(state, "Stress"); }
BENCHMARK(BM_ReferenceRace40)->Iterations(60 * 180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceRaceMaxBots)->Iterations(60 * 120)->Unit(benchmark::kMicrosecond);

// The same seed and touches give the same finishers and eliminations on every run; and how
// often bots of each skill fifth are shot (the exposure at the first physics step of a red).
void BM_SameSeedSameRace(benchmark::State& state) {
  int finishers[2] = {}, eliminations[2] = {};
  std::vector<double> shotByFifth(5, 0.0), countByFifth(5, 0.0);
  for (auto _ : state) {
    for (int run = 0; run < 2; ++run) {
      EngineRace race(Assets(), "Stress", 2024);
      std::vector<std::pair<RedLightBot*, float>> skill;
      for (RedLightBot* b : race.bots()) skill.emplace_back(b, b->IQ);
      for (int f = 0; f < 60 * 60; ++f) race.Frame();
      finishers[run] = race.finishers();
      eliminations[run] = race.eliminations();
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
