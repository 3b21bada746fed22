// Tween stepping, tween churn and routine resumes, each beside its baselines: a naive tween
// loop, the tweeny library, a raw coroutine-handle resume loop and a std::function call.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
constexpr int kFrames = 60;
constexpr float kDt = 1.0f / 60.0f;

void Report(benchmark::State& state, double itemsPerIteration, uint64_t allocs, const char* allocName) {
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * itemsPerIteration,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters[allocName] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// Durations: all equal (in phase, every tween on the same side of its ease's middle) or random
// (each tween at its own point of its curve, so an ease's half is unpredictable per tween).
// All outlast the 60 stepped frames, so only stepping is measured.
std::vector<float> Durations(int n, bool randomPhases) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(1.05f, 4.0f);
  std::vector<float> out(static_cast<size_t>(n), 1.01f);
  if (randomPhases)
    for (float& v : out) v = d(rng);
  return out;
}

// Each iteration: n float tweens made (not timed), then 60 frames stepped (timed).
void BM_EngineFloatTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool randomPhases = state.range(1) != 0;
  const Ease ease = state.range(2) ? Ease::InOutCubic : Ease::InOutQuad;
  engine::World world;
  std::vector<float> values(static_cast<size_t>(n));
  const std::vector<float> durations = Durations(n, randomPhases);
  uint64_t allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) {
      float* p = &values[static_cast<size_t>(i)];
      engine::Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f,
                         durations[static_cast<size_t>(i)])
          .SetEase(ease);
    }
    world.Step(kDt);  // the tweens enter the engine
    state.ResumeTiming();
    const uint64_t before = bench::AllocationCount();
    for (int f = 0; f < kFrames; ++f) world.Step(kDt);
    allocs += bench::AllocationCount() - before;
    state.PauseTiming();
    engine::Tweens::KillAll();
    world.Step(kDt);
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(values.data());
  Report(state, static_cast<double>(n) * kFrames, allocs / kFrames, "allocs_per_step");
}

// The naive engine-shaped loop: target pointer, ease function pointer, done flag.
struct NaiveTween {
  float* target;
  engine::EaseFunction ease;
  float elapsed, duration, from, to;
  bool done;
};

void BM_BaselineNaiveTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const engine::EaseFunction ease =
      engine::GetEaseFunction(state.range(2) ? Ease::InOutCubic : Ease::InOutQuad);
  std::vector<float> values(static_cast<size_t>(n));
  const std::vector<float> durations = Durations(n, state.range(1) != 0);
  std::vector<NaiveTween> tweens(static_cast<size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i)
      tweens[static_cast<size_t>(i)] = {
          &values[static_cast<size_t>(i)], ease, 0.0f, durations[static_cast<size_t>(i)], 0.0f, 1.0f, false};
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f)
      for (NaiveTween& t : tweens) {
        if (t.done) continue;
        t.elapsed += kDt;
        const float p = t.elapsed < t.duration ? t.elapsed / t.duration : 1.0f;
        *t.target = t.from + (t.to - t.from) * t.ease(p);
        t.done = p >= 1.0f;
      }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(values.data());
  Report(state, static_cast<double>(n) * kFrames, 0, "allocs_per_step");
}

// tweeny counts time in integer units: 1/10000 s here.
template <class EaseT>
void RunTweeny(benchmark::State& state, EaseT ease) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  const std::vector<float> durations = Durations(n, state.range(1) != 0);
  using T = tweeny::tween<float>;
  std::vector<T> tweens;
  tweens.reserve(static_cast<size_t>(n));
  uint64_t allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tweens.clear();
    for (int i = 0; i < n; ++i)
      tweens.push_back(tweeny::from(0.0f)
                           .to(1.0f)
                           .during(static_cast<int>(durations[static_cast<size_t>(i)] * 10000))
                           .via(ease));
    state.ResumeTiming();
    const uint64_t before = bench::AllocationCount();
    for (int f = 0; f < kFrames; ++f)
      for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = tweens[static_cast<size_t>(i)].step(167);
    allocs += bench::AllocationCount() - before;
  }
  benchmark::DoNotOptimize(values.data());
  Report(state, static_cast<double>(n) * kFrames, allocs / kFrames, "allocs_per_step");
}

void BM_BaselineTweeny(benchmark::State& state) {
  if (state.range(2))
    RunTweeny(state, tweeny::easing::cubicInOut);
  else
    RunTweeny(state, tweeny::easing::quadraticInOut);
}

// Arguments: tweens, random phases, cubic (else quad).
void TweenArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"n", "random", "cubic"});
  for (int n : {1000, 10000})
    for (int random : {0, 1})
      for (int cubic : {0, 1}) b->Args({n, random, cubic});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_EngineFloatTweens)->Apply(TweenArgs);
BENCHMARK(BM_BaselineNaiveTweens)->Apply(TweenArgs);
BENCHMARK(BM_BaselineTweeny)->Apply(TweenArgs);

// 10 k live tweens of 0.25..1 s on 10 k targets. A finished tween makes its successor from its
// completion callback (about 2.7 % per frame at 60 fps) and 1 % of the targets per frame are
// killed by target and restarted: the whole frame is timed, per frame.
struct Churn {
  engine::World world;
  std::vector<engine::GameObject*> targets;
  std::vector<float> values;
  std::mt19937 rng{11};
  std::uniform_real_distribution<float> duration{0.25f, 1.0f};
  std::uniform_real_distribution<float> delay{0.0f, 0.05f};

  explicit Churn(int n) : values(static_cast<size_t>(n)) {
    for (int i = 0; i < n; ++i) targets.push_back(world.CreateObject("target"));
    for (int i = 0; i < n; ++i) Make(i);
  }
  void Make(int i) {
    float* p = &values[static_cast<size_t>(i)];
    engine::Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, duration(rng))
        .SetTarget(targets[static_cast<size_t>(i)])
        .SetDelay(delay(rng))
        .OnComplete([this, i] { Make(i); });
  }
};

void BM_TweenChurnFrame(benchmark::State& state) {
  const int n = 10000;
  Churn churn(n);
  std::uniform_int_distribution<int> pick(0, n - 1);
  for (int f = 0; f < 120; ++f) churn.world.Step(kDt);  // warm the pools
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (int k = 0; k < n / 100; ++k) {
      const int i = pick(churn.rng);
      engine::Tweens::Kill(churn.targets[static_cast<size_t>(i)]);
      churn.Make(i);
    }
    churn.world.Step(kDt);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["live"] = static_cast<double>(churn.world.GetSystem<engine::TweenEngine>()->ActiveCount());
  state.SetLabel("10k live");
}
BENCHMARK(BM_TweenChurnFrame)->Unit(benchmark::kMicrosecond);

// Creation through the public API: a tween with a delay and a completion callback.
void BM_TweenCreate(benchmark::State& state) {
  engine::World world;
  float value = 0.0f;
  int made = 0;
  uint64_t allocs = 0;
  for (int warm = 0; warm < 2; ++warm) {
    for (int i = 0; i < 1000; ++i) engine::Tweens::DelayedCall(1.0f, [] {});
    engine::Tweens::KillAll();
    world.Step(kDt);
  }
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    float* p = &value;
    engine::Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 0.5f)
        .SetDelay(0.1f)
        .OnComplete([p] { *p = 0.0f; });
    allocs += bench::AllocationCount() - before;
    if (++made == 1000) {
      state.PauseTiming();
      engine::Tweens::KillAll();
      world.Step(kDt);
      made = 0;
      state.ResumeTiming();
    }
  }
  Report(state, 1.0, allocs, "allocs_per_create");
}
BENCHMARK(BM_TweenCreate);

// Kill by target with `live` other tweens around: two tweens made on the target and killed by
// it per iteration. The cost must not grow with the tweens of other targets.
void BM_TweenKillByTarget(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  engine::World world;
  std::vector<float> values(static_cast<size_t>(live));
  for (int i = 0; i < live; ++i) {
    float* p = &values[static_cast<size_t>(i)];
    engine::Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 1e6f)
        .SetTarget(world.CreateObject("other"));
  }
  engine::GameObject* target = world.CreateObject("target");
  float value = 0.0f;
  float* p = &value;
  int made = 0;
  world.Step(kDt);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 1.0f).SetTarget(target);
    engine::Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 1.0f).SetTarget(target);
    benchmark::DoNotOptimize(engine::Tweens::Kill(target));
    if (++made == 1000) {
      state.PauseTiming();
      world.Step(kDt);  // frees the killed slots
      made = 0;
      state.ResumeTiming();
    }
  }
  Report(state, 1.0, bench::AllocationCount() - before, "allocs_per_iter");
}
BENCHMARK(BM_TweenKillByTarget)->Arg(100)->Arg(10000);

// --- Routines -------------------------------------------------------------------------------

struct Host : engine::Behaviour {};

// Every routine and coroutine below counts its resumes into one counter, and every bench checks
// the count it expects: each side does the same work, and none is skipped unseen.
engine::Routine EveryFrame(int64_t* resumes) {
  for (;;) {
    ++*resumes;
    co_yield engine::NextFrame();
  }
}
engine::Routine EverySeconds(int64_t* resumes) {
  for (;;) {
    ++*resumes;
    co_yield engine::WaitForSeconds(0.001f);  // shorter than a frame: resumed every frame
  }
}
engine::Routine WithChild(int64_t* resumes) {
  for (;;) co_yield EveryFrame(resumes);
}

void CheckResumes(benchmark::State& state, int64_t resumes, int n) {
  const int64_t expected = static_cast<int64_t>(state.iterations()) * n;
  if (resumes != expected)
    state.SkipWithError(
        ("resumed " + std::to_string(resumes) + " times, not " + std::to_string(expected)).c_str());
}

// 10 k routines, a third each waiting a frame, seconds, or inside a nested child (mix 1), or
// all waiting a frame (mix 0): one frame (the world's whole step) per iteration.
void BM_RoutinesResumedPerFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool mix = state.range(1) != 0;
  engine::World world;
  std::vector<Host*> hosts;
  int64_t resumes = 0;
  for (int i = 0; i < 100; ++i) hosts.push_back(world.CreateObject("host")->AddComponent<Host>());
  for (int i = 0; i < n; ++i) {
    Host* h = hosts[static_cast<size_t>(i % 100)];
    engine::StartRoutine(h, !mix || i % 3 == 0 ? EveryFrame(&resumes)
                            : i % 3 == 1       ? EverySeconds(&resumes)
                                               : WithChild(&resumes));
  }
  for (int i = 0; i < 3; ++i) world.Step(kDt);
  resumes = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(kDt);
  const uint64_t allocs = bench::AllocationCount() - before;
  CheckResumes(state, resumes, n);
  Report(state, n, allocs, "allocs_per_frame");
}
BENCHMARK(BM_RoutinesResumedPerFrame)->ArgNames({"n", "mix"})->Args({10000, 0})->Args({10000, 1});

// The floor: every handle resumed, no readiness test, no done check, no stop safety. The
// frames come from the global heap in creation order, as the engine's come from its pool.
struct RawTask {
  struct promise_type {
    RawTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(int) { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};
RawTask RawLoop(int64_t* resumes) {
  for (;;) {
    ++*resumes;
    co_yield 0;
  }
}

void BM_BaselineRawCoroutineResume(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  int64_t resumes = 0;
  std::vector<std::coroutine_handle<RawTask::promise_type>> handles;
  for (int i = 0; i < n; ++i) handles.push_back(RawLoop(&resumes).handle);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (auto h : handles) h.resume();
  const uint64_t allocs = bench::AllocationCount() - before;
  for (auto h : handles) h.destroy();
  CheckResumes(state, resumes, n);
  Report(state, n, allocs, "allocs_per_frame");
}
BENCHMARK(BM_BaselineRawCoroutineResume)->Arg(10000);

// The fair baseline: the same handles in a std::vector, each with a wake time and a done
// check, resumed when its wait is over; what it yields sets its next wake time. This is the
// least a scheduler must do; the raw loop above is the floor.
struct TimedTask {
  struct promise_type {
    float wait = 0.0f;  // seconds asked for by the last yield; 0: the next frame
    TimedTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(float seconds) {
      wait = seconds;
      return {};
    }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};
TimedTask TimedLoop(float seconds, int64_t* resumes) {
  for (;;) {
    ++*resumes;
    co_yield seconds;
  }
}

void BM_BaselineFairCoroutineResume(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool mix = state.range(1) != 0;
  struct Entry {
    std::coroutine_handle<TimedTask::promise_type> handle;
    double wakeAt;
  };
  int64_t resumes = 0;
  std::vector<Entry> entries;
  for (int i = 0; i < n; ++i)
    entries.push_back({TimedLoop(mix && i % 3 == 1 ? 0.001f : 0.0f, &resumes).handle, 0.0});
  double now = 0.0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    now += kDt;
    size_t out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      Entry e = entries[i];
      if (now >= e.wakeAt) {
        e.handle.resume();
        if (e.handle.done()) {
          e.handle.destroy();
          continue;
        }
        e.wakeAt = now + e.handle.promise().wait;
      }
      entries[out++] = e;
    }
    entries.resize(out);
  }
  const uint64_t allocs = bench::AllocationCount() - before;
  for (auto& e : entries) e.handle.destroy();
  CheckResumes(state, resumes, n);
  Report(state, n, allocs, "allocs_per_frame");
}
BENCHMARK(BM_BaselineFairCoroutineResume)->ArgNames({"n", "mix"})->Args({10000, 0})->Args({10000, 1});

void BM_BaselineFunctionCall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::function<void()>> fns;
  std::vector<int64_t> counters(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) fns.emplace_back([c = &counters[static_cast<size_t>(i)]] { ++*c; });
  for (auto _ : state)
    for (auto& f : fns) f();
  benchmark::DoNotOptimize(counters.data());
  Report(state, n, 0, "allocs_per_frame");
}
BENCHMARK(BM_BaselineFunctionCall)->Arg(10000);

// Start and stop on a host: coroutine frames come from the pool once warm.
void BM_RoutineStartStop(benchmark::State& state) {
  engine::World world;
  Host* host = world.CreateObject("host")->AddComponent<Host>();
  int64_t resumes = 0;
  for (int i = 0; i < 10; ++i) engine::StopRoutine(engine::StartRoutine(host, WithChild(&resumes)));
  resumes = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine::StopRoutine(engine::StartRoutine(host, WithChild(&resumes)));
  const uint64_t allocs = bench::AllocationCount() - before;
  CheckResumes(state, resumes, 1);  // the first step of each runs inside the start
  Report(state, 1, allocs, "allocs_per_start_stop");
}
BENCHMARK(BM_RoutineStartStop);

}  // namespace

BENCHMARK_MAIN();
