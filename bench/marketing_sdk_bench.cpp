// Analytics dispatch: one event fanned out to three initialised platforms, and one call recorded
// by a cacher (a platform not started yet), each beside a baseline that copies the same event
// into a fixed-slot ring buffer per platform. Then one event through the production platform set
// and its local services into the outbox file, written per event and per frame of 20 events,
// beside plain SQLite inserts of the same rows into the same kind of file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/wall_clock.h"
#include "marketing_sdk/core/analytics/analytics_cacher.h"
#include "marketing_sdk/core/analytics/analytics_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"
#include "marketing_sdk/production/analytics/facebook_analytics_platform.h"
#include "marketing_sdk/production/analytics/firebase_analytics_platform.h"
#include "marketing_sdk/production/analytics/game_analytics_platform.h"
#include "marketing_sdk/production/production_platforms.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace {

using namespace Orvane::MarketingSDK;
using Core::Analytics::AnalyticsCacher;
using Core::Analytics::AnalyticsManager;
using Core::Analytics::AnalyticsPlatformBase;
namespace Services = Production::Services;

// Event texts arrive at run time (from the ad platform's events), so neither side may fold them.
const std::string kPid = "Dummy";
const std::string kUnit = "DummyInterstitial";
const std::string kKey = "LevelCompleted_Stage_12";
constexpr int kPlatforms = 3;

// A ready platform that only counts what reaches it (the work a real platform adds is its own).
class CountingPlatform : public Core::Analytics::AnalyticsPlatformBase {
 public:
  using AnalyticsPlatformBase::AnalyticsPlatformBase;
  int64_t calls = 0;
  void Initialize(bool) override { InitializeFinished(); }
  void DataSharableChanged(bool) override {}
  void SetUserProperty(std::string_view, std::string_view) override { ++calls; }
  void LogGenericEvent(std::string_view key) override { calls += static_cast<int64_t>(key.size()); }
  void LogGenericEventWithParams(std::string_view, Core::Analytics::EventParameters) override { ++calls; }
  void LogLevelEvent(int32_t, std::string_view, Core::Analytics::LevelStatus, std::optional<float>,
                     Core::Analytics::EventParameters) override {
    ++calls;
  }
  void LogBannerAdLoadRequestedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogBannerAdLoadedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogBannerAdShownEvent(std::string_view, std::string_view) override { ++calls; }
  void LogBannerAdClickedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogBannerAdImpressionEvent(std::string_view, std::string_view, const AdInfo&) override { ++calls; }
  void LogInterstitialAdLoadRequestedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogInterstitialAdLoadedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogInterstitialAdShownEvent(std::string_view p, std::string_view u) override {
    calls += static_cast<int64_t>(p.size() + u.size());
  }
  void LogInterstitialAdShowFailedEvent(std::string_view, std::string_view, AdFailReason) override {
    ++calls;
  }
  void LogInterstitialAdClickedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogInterstitialMissedOpportunityEvent(std::string_view, std::string_view) override { ++calls; }
  void LogInterstitialAdImpressionEvent(std::string_view, std::string_view, const AdInfo&) override {
    ++calls;
  }
  void LogRewardedAdLoadRequestedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogRewardedAdLoadedEvent(std::string_view, std::string_view) override { ++calls; }
  void LogRewardedAdShownEvent(std::string_view, std::string_view, std::string_view) override { ++calls; }
  void LogRewardedAdShowFailedEvent(std::string_view, std::string_view, std::string_view,
                                    AdFailReason) override {
    ++calls;
  }
  void LogRewardedAdRewardEarnedEvent(std::string_view, std::string_view, std::string_view) override {
    ++calls;
  }
  void LogRewardedMissedOpportunityEvent(std::string_view, std::string_view, std::string_view) override {
    ++calls;
  }
  void LogRewardedAdImpressionEvent(std::string_view, std::string_view, std::string_view,
                                    const AdInfo&) override {
    ++calls;
  }
};

// The SDK's host object and settings, without starting the SDK (no settings asset is read).
struct Host {
  Host() {
    engine::Log::SetStderrEnabled(false);
    sdk = world.CreateObject("MarketingSDK")->AddComponent<Core::MarketingSDK>();
    engine::Log::SetStderrEnabled(true);
    Core::GenericUtilities::RegisterPlatform<AnalyticsPlatformBase, CountingPlatform>(
        "Bench.CountingPlatform");
    settings.AnalyticsPlatformTypeName.assign(kPlatforms, "Bench.CountingPlatform");
  }
  engine::World world;
  Core::MarketingSDK* sdk = nullptr;
  Core::Settings settings;
};

void Report(benchmark::State& state, int64_t itemsPerIteration, uint64_t allocsBefore) {
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;  // before the counters allocate
  state.SetItemsProcessed(state.iterations() * itemsPerIteration);
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(state.iterations() * itemsPerIteration),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_iter"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// One event through the manager to three initialised platforms (items: events).
void BM_FanOutToThreeInitialisedPlatforms(benchmark::State& state) {
  Host host;
  AnalyticsManager manager(*host.sdk, host.settings);
  manager.Initialize(true, false, engine::DateTime());
  for (int i = 0; i < 2; ++i) {  // first growth outside the measure
    manager.LogInterstitialAdShownEvent(kPid, kUnit);
    manager.LogGenericEvent(kKey);
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    manager.LogInterstitialAdShownEvent(kPid, kUnit);
    manager.LogGenericEvent(kKey);
  }
  Report(state, 2, before);
}
BENCHMARK(BM_FanOutToThreeInitialisedPlatforms);

// The same two events copied into a fixed-slot ring per platform (items: events).
struct RingSlot {
  uint8_t operation;
  uint8_t lengths[2];
  std::array<char, 47> a;
  std::array<char, 48> b;
};
struct Ring {
  static constexpr size_t kSlots = 4096;
  std::array<RingSlot, kSlots> slots;
  size_t next = 0;
  // Out of line, as a recording call is.
  __attribute__((noinline)) void Push(uint8_t op, std::string_view a, std::string_view b = {}) {
    RingSlot& s = slots[next];
    next = (next + 1) % kSlots;
    s.operation = op;
    s.lengths[0] = static_cast<uint8_t>(std::min(a.size(), s.a.size()));
    s.lengths[1] = static_cast<uint8_t>(std::min(b.size(), s.b.size()));
    std::memcpy(s.a.data(), a.data(), s.lengths[0]);
    std::memcpy(s.b.data(), b.data(), s.lengths[1]);
  }
};

void BM_BaselineRingPerPlatform(benchmark::State& state) {
  std::vector<std::unique_ptr<Ring>> rings;
  for (int i = 0; i < kPlatforms; ++i) rings.push_back(std::make_unique<Ring>());
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (auto& ring : rings) ring->Push(1, kPid, kUnit);
    for (auto& ring : rings) ring->Push(2, kKey);
    benchmark::ClobberMemory();
  }
  Report(state, 2, before);
}
BENCHMARK(BM_BaselineRingPerPlatform);

// One call recorded by one cacher (items: recorded calls). The cacher is emptied every 4096
// records, as the ring wraps, so it never reaches its cap.
void BM_CacherRecord(benchmark::State& state) {
  Host host;
  AnalyticsCacher cacher(*host.sdk, host.settings);
  for (int i = 0; i < 4096; i += 2) {  // one full cycle first: its storage grows outside the measure
    cacher.LogInterstitialAdShownEvent(kPid, kUnit);
    cacher.LogGenericEvent(kKey);
  }
  cacher.Clear();
  int64_t n = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    cacher.LogInterstitialAdShownEvent(kPid, kUnit);
    cacher.LogGenericEvent(kKey);
    if ((n += 2) % 4096 == 0) cacher.Clear();
  }
  Report(state, 2, before);
}
BENCHMARK(BM_CacherRecord);

void BM_BaselineRingOnePlatform(benchmark::State& state) {
  auto ring = std::make_unique<Ring>();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    ring->Push(1, kPid, kUnit);
    ring->Push(2, kKey);
    benchmark::ClobberMemory();
  }
  Report(state, 2, before);
}
BENCHMARK(BM_BaselineRingOnePlatform);

// Before any platform has started: the manager records the event in each platform's cacher.
void BM_FanOutToThreeCachers(benchmark::State& state) {
  Host host;
  AnalyticsManager manager(*host.sdk, host.settings);
  const auto* first = manager.GetCacher(0);
  for (int i = 0; i < 4096; i += 2) {  // one full cycle first: its storage grows outside the measure
    manager.LogInterstitialAdShownEvent(kPid, kUnit);
    manager.LogGenericEvent(kKey);
  }
  for (int i = 0; i < kPlatforms; ++i) const_cast<AnalyticsCacher*>(manager.GetCacher(i))->Clear();
  const uint64_t before = bench::AllocationCount();
  int64_t n = 0;
  for (auto _ : state) {
    manager.LogInterstitialAdShownEvent(kPid, kUnit);
    manager.LogGenericEvent(kKey);
    if ((n += 2) % 4096 == 0) {
      for (int i = 0; i < kPlatforms; ++i) const_cast<AnalyticsCacher*>(manager.GetCacher(i))->Clear();
    }
  }
  benchmark::DoNotOptimize(first);
  Report(state, 2, before);
}
BENCHMARK(BM_FanOutToThreeCachers);

// A scratch folder for the benchmarks' database files, removed afterwards.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "redlight-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Rows the outbox and the baseline table keep before they are emptied (outside the timing), so
// neither drops rows as it goes.
constexpr int64_t kRowsBeforeEmptying = 200'000;

// The production set (Firebase, Facebook, GameAnalytics) started over the local services, whose
// outbox is a file of its own.
struct ProductionHost : Host {
  ProductionHost() {
    using namespace Production;
    RegisterProductionPlatforms();
    settings.AnalyticsPlatformTypeName = {std::string(Analytics::FirebaseAnalyticsPlatform::FullTypeName),
                                          std::string(Analytics::FacebookAnalyticsPlatform::FullTypeName),
                                          std::string(Analytics::GameAnalyticsPlatform::FullTypeName)};
    settings.SDKConfigs.GameAnalyticsAndroidGameKey = "bench";
    settings.SDKConfigs.GameAnalyticsAndroidSecretKey = "bench";
    settings.SDKConfigs.FacebookAppId = "bench";
    Services::ServiceHub::InstallLocal(Services::Outbox::OpenInFolder(folder.path, kRowsBeforeEmptying * 2),
                                       world);
    manager = std::make_unique<AnalyticsManager>(*sdk, settings);
    manager->Initialize(true, false, engine::DateTime());
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);  // the services answer a frame later
    outbox = Services::ServiceHub::CurrentOutbox();
  }
  ~ProductionHost() { Services::ServiceHub::Reset(); }
  bool Ready() const {
    for (int32_t i = 0; i < manager->PlatformCount(); ++i)
      if (!manager->GetPlatformInitializeStatus(i)) return false;
    return outbox != nullptr && !outbox->IsInMemory();
  }
  ScratchFolder folder;
  std::unique_ptr<AnalyticsManager> manager;
  Services::Outbox* outbox = nullptr;
};

// Times per event and the timed loop's allocations; then `events` more runs of one, counted
// alone (the benchmark library allocates now and then during the timed loop): any heap
// allocation there, outside SQLite (which does not allocate through operator new), is an error.
template <class One>
void ReportRows(benchmark::State& state, int64_t eventsPerIteration, uint64_t allocsBefore, One&& one) {
  const double events = static_cast<double>(state.iterations() * eventsPerIteration);
  state.SetItemsProcessed(state.iterations() * eventsPerIteration);
  state.counters["ns_per_event"] =
      benchmark::Counter(events, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
  constexpr int kCounted = 1000;
  const uint64_t start = bench::AllocationCount();
  for (int i = 0; i < kCounted; ++i) one();
  const uint64_t allocs = bench::AllocationCount() - start;
  state.counters["allocs_per_event"] = static_cast<double>(allocs) / kCounted;
  if (allocs > 0) state.SkipWithError("heap allocations per event after warm-up");
}

// One generic event (a GameAnalytics design event, a Firebase and a Facebook event: three rows)
// through the manager, its platforms and their services into the outbox; the outbox is written
// every range(0) events, as the end of a frame writes it (items: events).
void BM_ProductionSetIntoOutbox(benchmark::State& state) {
  ProductionHost host;
  if (!host.Ready()) return state.SkipWithError("the production set did not start");
  const int64_t perCommit = state.range(0);
  // Warm-up: the outbox's pending rows and texts reach their size.
  for (int i = 0; i < 64; ++i) host.manager->LogGenericEvent(kKey);
  host.outbox->Commit();
  int64_t events = 0, emptied = -host.outbox->Count();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (int64_t i = 0; i < perCommit; ++i) host.manager->LogGenericEvent(kKey);
    host.outbox->Commit();
    events += perCommit;
    if (host.outbox->Count() >= kRowsBeforeEmptying) {
      state.PauseTiming();
      emptied += host.outbox->Count();
      host.outbox->Clear();
      state.ResumeTiming();
    }
  }
  // Three rows per event reached the file.
  if (emptied + host.outbox->Count() != events * 3) state.SkipWithError("rows were lost");
  ReportRows(state, perCommit, before, [&] {
    host.manager->LogGenericEvent(kKey);
    host.outbox->Commit();
  });
}
BENCHMARK(BM_ProductionSetIntoOutbox)->Arg(1)->Arg(20);

// The same three rows per event, inserted as they are into a table of the same columns in a
// file of the same settings (WAL, synchronous=FULL), one transaction every range(0) events.
void BM_BaselineSqliteInsert(benchmark::State& state) {
  ScratchFolder folder;
  sqlite3* db = nullptr;
  if (sqlite3_open((folder.path / "baseline.db").c_str(), &db) != SQLITE_OK)
    return state.SkipWithError("no database");
  sqlite3_exec(
      db,
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE outbox(id INTEGER PRIMARY KEY "
      "AUTOINCREMENT, time INTEGER NOT NULL, service TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT "
      "NULL, parameters TEXT NOT NULL)",
      nullptr, nullptr, nullptr);
  sqlite3_stmt *insert = nullptr, *begin = nullptr, *commit = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO outbox(time, service, kind, name, parameters) VALUES(?1, ?2, ?3, ?4, ?5)",
                     -1, &insert, nullptr);
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  const auto run = [](sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
  };
  const std::array<std::pair<std::string_view, std::string_view>, 3> rows{
      {{"Firebase", "event"}, {"Facebook", "event"}, {"GameAnalytics", "design"}}};
  const int64_t perCommit = state.range(0);
  const auto insertEvent = [&] {
    for (const auto& [service, kind] : rows) {
      sqlite3_bind_int64(insert, 1, engine::WallClock::Current().UtcNow().Ticks());
      sqlite3_bind_text(insert, 2, service.data(), static_cast<int>(service.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 3, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 4, kKey.data(), static_cast<int>(kKey.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 5, "{}", 2, SQLITE_STATIC);
      run(insert);
    }
  };
  int64_t stored = 0, emptied = 0, events = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    events += perCommit;
    run(begin);
    for (int64_t i = 0; i < perCommit; ++i) insertEvent();
    run(commit);
    if ((stored += perCommit * 3) >= kRowsBeforeEmptying) {
      state.PauseTiming();
      sqlite3_exec(db, "DELETE FROM outbox", nullptr, nullptr, nullptr);
      emptied += stored;
      stored = 0;
      state.ResumeTiming();
    }
  }
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM outbox", -1, &count, nullptr);
  sqlite3_step(count);
  if (emptied + sqlite3_column_int64(count, 0) != events * 3) state.SkipWithError("rows were lost");
  sqlite3_finalize(count);
  ReportRows(state, perCommit, before, [&] {
    run(begin);
    insertEvent();
    run(commit);
  });
  sqlite3_finalize(insert);
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_close(db);
}
BENCHMARK(BM_BaselineSqliteInsert)->Arg(1)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
