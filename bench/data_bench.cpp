// Stored preferences and templates: a frame that sets 10 preferences (commit included), in memory
// and on disk, beside the same frame without writes; building a level template with 100 bots,
// beside building the same objects directly in code.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/json_reader.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"

namespace {

namespace fs = std::filesystem;

// The caller reads allocsBefore just ahead of its loop; 500 allocations over 100 iterations are
// reported as 5.
void Report(benchmark::State& state, uint64_t allocsBefore) {
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;  // before the counters allocate
  state.counters["allocs_per_iter"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// mkdtemp writes the chosen name over the X characters in the string itself, so pattern holds the
// real path afterwards. The result is an empty path when no folder could be made.
fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "redlight-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// Ten keys of the three types, as the game and the SDK store them.
constexpr std::array<const char*, 6> kIntKeys{"Level",
                                              "IsSoundEnabled",
                                              "IsVibrationEnabled",
                                              "MarketingSDK_ShownBannerCount",
                                              "MarketingSDK_ShownInterstitialCount",
                                              "MarketingSDK_ShownRewardedCount"};
constexpr std::array<const char*, 2> kFloatKeys{"MusicVolume", "EffectsVolume"};
constexpr std::array<const char*, 2> kTextKeys{"MarketingSDK_LastExperimentID", "GDPRConsentStatus"};

// Each frame writes all ten keys once, and n rises each time, so the integers and floats differ
// from those of the frame before.
struct PrefWriter : engine::Behaviour {
  int32_t n = 0;
  std::string text = "experiment-0";
  void Update() override {
    ++n;
    for (const char* key : kIntKeys) engine::PlayerPrefs::SetInt(key, n);
    for (const char* key : kFloatKeys) engine::PlayerPrefs::SetFloat(key, static_cast<float>(n) * 0.25f);
    // Only the last character changes, so the text keeps its length: at n = 23 it is
    // "experiment-3".
    text.back() = static_cast<char>('0' + n % 10);
    for (const char* key : kTextKeys) engine::PlayerPrefs::SetString(key, text);
  }
};

// Gives the frame without writes one behaviour to update as well, so the difference to PrefWriter
// is the writes. DoNotOptimize keeps the increment from being removed.
struct Idle : engine::Behaviour {
  int64_t ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

enum class StoreKind { None, Memory, File };

// Runs the same frame loop for each kind. None also gets a store in memory, but nothing writes to
// it, which is why the check of the SQLite counter leaves it out.
void RunPreferenceFrames(benchmark::State& state, StoreKind kind) {
  if (kind != StoreKind::None && !bench::CountsSqlite()) {
    state.SkipWithError("SQLite started before the allocation counter: its allocations would be missed");
    return;
  }
  const fs::path dir = MakeTempDir();
  engine::PlayerPrefs::Install(kind == StoreKind::File ? engine::PreferenceStore::OpenInFolder(dir)
                                                       : engine::PreferenceStore::OpenInMemory());
  {
    // The world has a block of its own so that it is destroyed, with its behaviours, before the
    // store is taken away and the folder deleted.
    engine::World world;
    if (kind == StoreKind::None) {
      world.CreateObject("idle")->AddComponent<Idle>();
    } else {
      world.CreateObject("writer")->AddComponent<PrefWriter>();
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);  // keys exist, hooks settled
    // Read after the three warm-up frames, so what they allocate is not in the average.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.Step(1.0 / 60.0);
    Report(state, before);
  }
  engine::PlayerPrefs::Install(nullptr);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void BM_FrameWithoutPreferences(benchmark::State& state) { RunPreferenceFrames(state, StoreKind::None); }
void BM_FrameSetting10PrefsInMemory(benchmark::State& state) {
  RunPreferenceFrames(state, StoreKind::Memory);
}
void BM_FrameSetting10PrefsOnDisk(benchmark::State& state) { RunPreferenceFrames(state, StoreKind::File); }
BENCHMARK(BM_FrameWithoutPreferences);
BENCHMARK(BM_FrameSetting10PrefsInMemory);
BENCHMARK(BM_FrameSetting10PrefsOnDisk)->Unit(benchmark::kMicrosecond);

// The counter itself: one allocation of each form must each count once, so no figure above hides
// aligned or nothrow allocations or SQLite's own.
void BM_AllocationCounterSeesEveryForm(benchmark::State& state) {
  // Aligned more strictly than plain new guarantees on common platforms, so new Wide picks the
  // operators that take an alignment.
  struct alignas(64) Wide {
    char bytes[64];
  };
  // The compiler may drop a new and delete pair whose pointer is not used; passing the pointer
  // through here keeps each allocation real.
  auto keep = [](auto* p) {
    benchmark::DoNotOptimize(p);
    return p;
  };
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    delete keep(new int(1));
    delete[] keep(new int[4]);
    delete keep(new (std::nothrow) int(2));
    delete keep(new Wide);
    delete[] keep(new Wide[2]);
    delete keep(new (std::nothrow) Wide);
    sqlite3_free(keep(sqlite3_malloc(100)));
    const uint64_t seen = bench::AllocationCount() - before;
    // Six uses of new and one sqlite3_malloc make seven. The frees between them add nothing, and
    // an array counts once whatever its length.
    if (seen != 7) state.SkipWithError("an allocation form is not counted");
  }
}
// A check and not a timing, so one pass is enough.
BENCHMARK(BM_AllocationCounterSeesEveryForm)->Iterations(1);

constexpr int kBots = 100;

// Has no Update: both level benchmarks measure building and destroying, and this is the component
// they fill.
struct Bot : engine::Behaviour {
  float speed = 1.0f;
  float reaction = 0.2f;
  engine::Color color = engine::Colors::white;
};

// Registered under the name "Bot", which the template file names in its "template" field. The
// component starts with its defaults and the reader then fills its fields from the data.
engine::GameObject* BuildBot(const nlohmann::json& data, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create("Bot", parent);
  auto* bot = go->AddComponent<Bot>();
  const engine::JsonReader r(data);
  r.Read("speed", bot->speed);
  r.Read("reaction", bot->reaction, engine::JsonRange::kSeconds);
  r.Read("color", bot->color);
  return go;
}

// Instantiates one nested template for each entry of "bots" as a child of the new root. A missing
// "bots" or "template" key throws from at(), and a bot that cannot be built throws too, so no
// level with fewer bots is returned.
engine::GameObject* BuildLevel(const nlohmann::json& data, engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::Create("Level", parent);
  for (const nlohmann::json& entry : data.at("bots")) {
    engine::GameObject* bot =
        engine::Templates::Instantiate(entry.at("template").get_ref<const std::string&>(), root);
    if (bot == nullptr) throw std::runtime_error("bot template failed");
    engine::Vector3 position{0.0f};
    engine::JsonReader(entry).Read("position", position);
    bot->transform().SetLocalPosition(position);
  }
  return root;
}

// Places the bots on a grid of ten by ten: bot 37 stands at (7, 0, 3). The baseline in code uses
// the same formula, so both levels have the same layout.
void WriteLevelAssets(const fs::path& dir) {
  fs::create_directories(dir / "Levels");
  fs::create_directories(dir / "Bots");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the benchmark loads it.
  std::ofstream(dir / "Bots" / "Bot.json")
      << R"({"template": "Bot", "speed": 3.5, "reaction": 0.3, "color": "#FF8000"})";
  nlohmann::json level{{"template", "Level"}, {"bots", nlohmann::json::array()}};
  for (int i = 0; i < kBots; ++i)
    level["bots"].push_back({{"template", "Bots/Bot"}, {"position", {i % 10, 0, i / 10}}});
  std::ofstream(dir / "Levels" / "Bench.json") << level.dump(2);
}

// The resource root and the builders are set outside this function's own objects, so they are
// reset at the end and do not reach later benchmarks.
void BM_BuildLevelTemplate100Bots(benchmark::State& state) {
  const fs::path dir = MakeTempDir();
  WriteLevelAssets(dir);
  engine::Resources::SetRoot(dir);
  engine::Templates::RegisterBuilder("Bot", BuildBot);
  engine::Templates::RegisterBuilder("Level", BuildLevel);
  {
    engine::World world;
    // There is no warm-up build, so allocations that only the first one makes are spread over all
    // iterations.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
      engine::GameObject* level = engine::Templates::Instantiate("Levels/Bench");
      // A level with missing bots would look faster than it is, so the child count is checked in
      // each iteration.
      if (level == nullptr || level->childCount() != kBots) state.SkipWithError("level not built");
      world.DestroyImmediate(level);
    }
    state.SetItemsProcessed(state.iterations() * kBots);
    Report(state, before);
  }
  engine::Templates::ClearBuilders();
  engine::Resources::ResetRoot();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_BuildLevelTemplate100Bots)->Unit(benchmark::kMicrosecond);

// The baseline makes the same root, 100 children and components with the values written in code,
// without JSON or template lookup.
void BM_BuildLevelInCode100Bots(benchmark::State& state) {
  engine::World world;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::GameObject* level = nullptr;
    {
      // The inner block ends the build scope before the level is destroyed.
      engine::BuildScope scope(world);
      level = world.CreateObject("Level");
      for (int i = 0; i < kBots; ++i) {
        engine::GameObject* go = world.CreateObject("Bot", level);
        auto* bot = go->AddComponent<Bot>();
        bot->speed = 3.5f;
        bot->reaction = 0.3f;
        // Close to the template's "#FF8000", where the green part is 128 / 255, about 0.502.
        bot->color = engine::Color(1.0f, 0.5f, 0.0f);
        go->transform().SetLocalPosition({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
      }
    }
    world.DestroyImmediate(level);
  }
  // One item is one bot, as in the template benchmark, so the two rates can be compared directly.
  state.SetItemsProcessed(state.iterations() * kBots);
  Report(state, before);
}
BENCHMARK(BM_BuildLevelInCode100Bots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
