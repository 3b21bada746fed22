// Frame-step overhead per behaviour and event raise cost, each beside its plain baseline.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object_allocator.h"
#include "engine/core/world.h"

namespace {

struct Counter : engine::Behaviour {
  int64_t ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
  // The engine's own object storage, so both loops walk the same memory layout.
  static void* operator new(std::size_t size) { return engine::ObjectAllocator::Allocate(size); }
  static void operator delete(void* p, std::size_t size) { engine::ObjectAllocator::Free(p, size); }
};
// The baseline objects have the behaviour's size and sit among allocations of a scene object's
// size, as behaviours do. A second derived type, picked at run time, keeps the call a real
// indirect call: with one visible type the compiler devirtualises the loop into load/add/store.
// Every item gets the same type, as every behaviour of the engine loop is a Counter.
struct PlainCounter : PlainBase {
  char pad[sizeof(Counter) - sizeof(void*) - sizeof(int64_t)];
  int64_t ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};
struct PlainCounterDown : PlainBase {
  char pad[sizeof(Counter) - sizeof(void*) - sizeof(int64_t)];
  int64_t ticks = 0;
  void Update() override { benchmark::DoNotOptimize(--ticks); }
};
struct Neighbour {
  char bytes[sizeof(engine::GameObject)];
  static void* operator new(std::size_t size) { return engine::ObjectAllocator::Allocate(size); }
  static void operator delete(void* p, std::size_t size) { engine::ObjectAllocator::Free(p, size); }
};

void ReportPerItem(benchmark::State& state, int64_t itemsPerIteration, uint64_t allocsBefore) {
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;  // before the counters allocate
  state.SetItemsProcessed(state.iterations() * itemsPerIteration);
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations() * itemsPerIteration),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_iter"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// A whole world frame whose only work is the behaviours' Update (no physics step at 1/60 s
// would still run FixedUpdate lists, which these behaviours drop after their first call).
void BM_WorldFrameUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  for (int i = 0; i < n; ++i) world.CreateObject("b")->AddComponent<Counter>();
  for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);  // start, drop unused hooks, compact
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(1.0 / 60.0);
  ReportPerItem(state, n, before);
}
BENCHMARK(BM_WorldFrameUpdate)->Arg(1)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_BaselineVirtualLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PlainBase>> items;
  std::vector<std::unique_ptr<Neighbour>> neighbours;
  // The items' type comes from a value the compiler cannot see through.
  bool down = false;
  benchmark::DoNotOptimize(down);
  for (int i = 0; i < n; ++i) {
    neighbours.push_back(std::make_unique<Neighbour>());
    if (down)
      items.push_back(std::make_unique<PlainCounterDown>());
    else
      items.push_back(std::make_unique<PlainCounter>());
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (auto& item : items) item->Update();
  ReportPerItem(state, n, before);
}
BENCHMARK(BM_BaselineVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_EventRaise100(benchmark::State& state) {
  engine::World world;
  engine::Event<int> ev;
  int64_t sum = 0;
  for (int i = 0; i < 100; ++i) ev.Add([&sum](int v) { sum += v; });
  ev.Invoke(1);  // first growth of the invocation storage stays outside the measure
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) ev.Invoke(1);
  benchmark::DoNotOptimize(sum);
  ReportPerItem(state, 100, before);
}
BENCHMARK(BM_EventRaise100);

void BM_EventRaise100Owned(benchmark::State& state) {
  engine::World world;
  engine::GameObject* owner = world.CreateObject("owner");
  engine::Event<int> ev;
  int64_t sum = 0;
  for (int i = 0; i < 100; ++i) ev.Add([&sum](int v) { sum += v; }, owner);
  ev.Invoke(1);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) ev.Invoke(1);
  benchmark::DoNotOptimize(sum);
  ReportPerItem(state, 100, before);
}
BENCHMARK(BM_EventRaise100Owned);

void BM_BaselineFunctionLoop100(benchmark::State& state) {
  std::vector<std::function<void(int)>> fns;
  int64_t sum = 0;
  for (int i = 0; i < 100; ++i) fns.emplace_back([&sum](int v) { sum += v; });
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (auto& f : fns) f(1);
  benchmark::DoNotOptimize(sum);
  ReportPerItem(state, 100, before);
}
BENCHMARK(BM_BaselineFunctionLoop100);

}  // namespace

BENCHMARK_MAIN();
