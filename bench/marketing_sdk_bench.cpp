// Analytics dispatch: one event fanned out to three initialised platforms, and one call recorded
// by a cacher (a platform not started yet), each beside a baseline that copies the same event
// into a fixed-slot ring buffer per platform.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string_view>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "marketing_sdk/core/analytics/analytics_cacher.h"
#include "marketing_sdk/core/analytics/analytics_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace {

using namespace Orvane::MarketingSDK;
using Core::Analytics::AnalyticsCacher;
using Core::Analytics::AnalyticsManager;
using Core::Analytics::AnalyticsPlatformBase;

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

}  // namespace

BENCHMARK_MAIN();
