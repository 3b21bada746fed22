// AutoAnimation's frame step: 1,000 components on three channels (a bob, a sway, a pulse), each
// frame of the world, beside one plain loop that evaluates the same curves into the same
// transforms in the same frame. Both start from the same poses and end at the same ones (checked
// before timing); heap allocations per frame must stay 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "game/animation/auto_animation.h"

namespace {

using engine::AnimationCurve;
using engine::Vector3;

constexpr int kFrames = 240;  // warm-up and check length
constexpr double kDelta = 1.0 / 60.0;

// A sine of amplitude a about offset over one unit of time, as authored (five keys).
AnimationCurve Sine(float a, float offset = 0.0f) {
  const float slope = a * 6.2831853f;
  AnimationCurve c({{0, offset, slope, slope},
                    {0.25f, offset + a, 0, 0},
                    {0.5f, offset, -slope, -slope},
                    {0.75f, offset - a, 0, 0},
                    {1, offset, slope, slope}});
  c.preWrapMode = c.postWrapMode = engine::CurveWrapMode::Loop;
  return c;
}

struct Curves {
  AnimationCurve bob = Sine(0.2f), sway = Sine(10.0f), pulse = Sine(0.05f, 1.0f);
};
const Curves& TheCurves() {
  static const Curves curves;
  return curves;
}

float Speed(int i) { return 0.5f + 0.001f * static_cast<float>(i); }
Vector3 Place(int i) { return {static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)}; }

// The plain loop: the same looping, root-motion evaluation written out for these three channels.
struct PlainLoop : engine::Behaviour {
  struct Item {
    engine::Transform* transform;
    Vector3 startPoint, startScale;
    engine::Quaternion startRotation;
    float time = 0.0f, speed = 1.0f;
  };
  std::vector<Item> items;

 protected:
  void Update() override {
    const Curves& c = TheCurves();
    const float dt = engine::Time::DeltaTime();
    for (Item& it : items) {
      if (it.time > 1.0f) it.time = std::fmod(it.time, 1.0f);
      const float t = it.time;
      it.transform->SetPosition(it.startPoint + Vector3(0.0f, c.bob.Evaluate(t), 0.0f));
      it.transform->SetRotation(engine::Euler(0.0f, c.sway.Evaluate(t), 0.0f) * it.startRotation);
      it.transform->SetLocalScale(it.startScale * c.pulse.Evaluate(t));
      it.time += dt * it.speed;
    }
  }
};

std::vector<engine::GameObject*> Objects(engine::World& world, int n) {
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = world.CreateObject("ambient");
    go->transform().SetPosition(Place(i));
    objects.push_back(go);
  }
  return objects;
}

std::vector<engine::GameObject*> BuildComponents(engine::World& world, int n) {
  const Curves& c = TheCurves();
  std::vector<engine::GameObject*> objects = Objects(world, n);
  for (int i = 0; i < n; ++i) {
    engine::BuildScope scope(world);
    auto* a = objects[i]->AddComponent<AutoAnimation>();
    a->startTime = AutoAnimation::StartTime::OnEnable;
    a->loop = a->applyRootMotion = true;
    a->speed = Speed(i);
    a->position.yEnabled = true;
    a->position.y = c.bob;
    a->rotation.yEnabled = true;
    a->rotation.y = c.sway;
    a->scale.all = true;
    a->scale.allAnim = c.pulse;
  }
  return objects;
}

std::vector<engine::GameObject*> BuildPlain(engine::World& world, int n) {
  std::vector<engine::GameObject*> objects = Objects(world, n);
  auto* loop = world.CreateObject("loop")->AddComponent<PlainLoop>();
  for (int i = 0; i < n; ++i) {
    engine::Transform& t = objects[i]->transform();
    loop->items.push_back({&t, t.position(), t.localScale(), t.rotation(), 0.0f, Speed(i)});
  }
  return objects;
}

// Both ways leave every transform in the same pose after the same frames, or the comparison is void.
void CheckSameResult(int n) {
  static bool checked = false;
  if (checked) return;
  checked = true;
  engine::World a;
  const auto withComponents = BuildComponents(a, n);
  for (int f = 0; f < kFrames; ++f) a.Step(kDelta);
  engine::World b;
  const auto withLoop = BuildPlain(b, n);
  for (int f = 0; f < kFrames; ++f) b.Step(kDelta);
  for (int i = 0; i < n; ++i) {
    const engine::Transform& x = withComponents[i]->transform();
    const engine::Transform& y = withLoop[i]->transform();
    if (glm::length(x.position() - y.position()) > 1e-5f ||
        engine::Angle(x.rotation(), y.rotation()) > 1e-2f ||
        glm::length(x.localScale() - y.localScale()) > 1e-5f) {
      std::fprintf(stderr, "ambient_animation_bench: object %d differs between the two ways\n", i);
      std::abort();
    }
  }
}

void Report(benchmark::State& state, int n, double allocsPerFrame) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = allocsPerFrame;
}

template <class Build>
void RunFrames(benchmark::State& state, Build build) {
  const int n = static_cast<int>(state.range(0));
  CheckSameResult(n);
  engine::World world;
  build(world, n);
  for (int f = 0; f < kFrames; ++f) world.Step(kDelta);
  for (auto _ : state) world.Step(kDelta);
  // Counted over frames of their own, so nothing of the timing loop's own bookkeeping is counted.
  const uint64_t before = bench::AllocationCount();
  for (int f = 0; f < kFrames; ++f) world.Step(kDelta);
  Report(state, n, static_cast<double>(bench::AllocationCount() - before) / kFrames);
}

void BM_AutoAnimationFrame(benchmark::State& state) { RunFrames(state, BuildComponents); }
BENCHMARK(BM_AutoAnimationFrame)->Arg(1000);

void BM_BaselinePlainCurveLoopFrame(benchmark::State& state) { RunFrames(state, BuildPlain); }
BENCHMARK(BM_BaselinePlainCurveLoopFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
