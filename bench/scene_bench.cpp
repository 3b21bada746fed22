// Scene work per frame (animators, particles, camera blending, audio) and ray casts, each beside
// a baseline: an empty world's frame, a plain loop over the same shapes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/animator.h"
#include "engine/scene/audio_listener.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_blender.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/physics.h"
#include "engine/scene/renderer.h"

namespace {

// The transitions between Idle and Run test MoveSpeed strictly on either side of 0.5. Driver
// writes only 0 or 1, so each flip clearly meets one condition and fails the other.
constexpr const char* kController = R"({
  "parameters": [{"name": "MoveSpeed", "type": "Float"}, {"name": "Die", "type": "Trigger"},
                 {"name": "IdleBlend", "type": "Float"}],
  "states": [
    {"name": "Idle", "blend": {"parameter": "IdleBlend", "clips": [{"clip": "I0", "threshold": 0}, {"clip": "I1", "threshold": 1}]}},
    {"name": "Run", "length": 0.6, "rootMotion": [0, 0, 1]},
    {"name": "Die", "loop": false}],
  "transitions": [
    {"from": "Any", "to": "Die", "conditions": [{"parameter": "Die"}]},
    {"from": "Idle", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]},
    {"from": "Run", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.5}]}]
})";

// Flips each runner's speed now and then so transitions keep happening.
struct Driver : engine::Behaviour {
  engine::Animator* animator = nullptr;
  // Both count frames, not seconds. The period is a divisor in Update, so it must not be 0.
  int frame = 0, period = 30;
  void Update() override {
    // With period 20, frame 20 gives 20 / 20 = 1, odd, so the speed becomes 1; frame 40 gives 2,
    // even, so it returns to 0. The animator pointer must be set before the first flip, as
    // BuildRace does.
    if (++frame % period == 0) animator->SetFloat("MoveSpeed", (frame / period) % 2 ? 1.0f : 0.0f);
  }
};

// The caller reads allocsBefore just ahead of its timed loop, so setup and warm-up allocations
// stay out of the figure.
void Report(benchmark::State& state, int64_t itemsPerIteration, uint64_t allocsBefore, const char* unit) {
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;  // before the counters allocate
  state.SetItemsProcessed(state.iterations() * itemsPerIteration);
  // kIsRate divides the item total by the elapsed time and kInvert turns that over, which leaves
  // seconds per item; the console prints it with an SI suffix, such as 50n.
  state.counters[unit] = benchmark::Counter(static_cast<double>(state.iterations() * itemsPerIteration),
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_iter"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// Creation order matters: the camera is made first and the runners next, and the views below find
// their runners by root index.
void BuildRace(engine::World& world, int runners) {
  auto controller = engine::AnimatorController::Parse(kController, "bench");
  auto material = std::make_shared<engine::Material>();
  engine::GameObject* cam = world.CreateObject("Main Camera");
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<engine::CameraBlender>()->SetDefaultBlendTime(1.0f);
  cam->AddComponent<engine::AudioListener>();
  for (int i = 0; i < runners; ++i) {
    engine::GameObject* go = world.CreateObject("runner");
    go->transform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* driver = go->AddComponent<Driver>();
    driver->animator = animator;
    // Periods run from 20 to 36 frames and repeat every 17 runners, so the flips are spread over
    // many frames instead of all landing on one.
    driver->period = 20 + i % 17;
    auto* r = go->AddComponent<engine::Renderer>();
    r->SetPrimitive(engine::PrimitiveType::Capsule);
    r->SetSharedMaterial(material);
    go->AddComponent<engine::BoxCollider>();
  }
  for (int i = 0; i < 3; ++i) {
    auto* v = world.CreateObject("view")->AddComponent<engine::VirtualCamera>();
    // Root 0 is the camera, so roots 1 to 3 are the first three runners. With fewer than three
    // runners, a view would be pointed at something else.
    v->SetFollow(world.activeScene().GetRoot(1 + i));
    v->SetLookAt(world.activeScene().GetRoot(1 + i));
    v->followOffset = {0, 3, -6};
    v->SetPriority(10 + i);
  }
  for (int i = 0; i < 10; ++i) {
    auto* p = world.CreateObject("effect")->AddComponent<engine::ParticleSystem>();
    p->rateOverTime = 60.0f;
    p->startLifetime = {0.5f, 1.5f};
    p->gravityModifier = 1.0f;
    p->SetMaxParticles(200);
  }
  auto clip = engine::AudioClip::Create("loop", 2.0f);
  for (int i = 0; i < 5; ++i) {
    auto* s = world.CreateObject("sound")->AddComponent<engine::AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->spatialBlend = 1.0f;
    s->Play();
  }
}

// A race-sized scene: runners with animators, renderers and colliders, ten effects, a blending
// camera and looping sounds. Allocations per frame must stay 0.
void BM_SceneFrame(benchmark::State& state) {
  const int runners = static_cast<int>(state.range(0));
  engine::World world;
  BuildRace(world, runners);
  // These 240 steps are 4 simulated seconds. Even the slowest runner, with period 36, flips six
  // times in them, so both directions have been taken before counting starts.
  for (int i = 0; i < 240; ++i) world.Step(1.0 / 60.0);  // warm: particle stores full, every transition seen
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(1.0 / 60.0);
  Report(state, 1, before, "ns_per_frame");
}
BENCHMARK(BM_SceneFrame)->Arg(20)->Arg(100);

void BM_BaselineEmptyWorldFrame(benchmark::State& state) {
  engine::World world;
  // There is no warm-up here, so whatever the first steps allocate is counted and spread over the
  // iterations.
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.Step(1.0 / 60.0);
  Report(state, 1, before, "ns_per_frame");
}
BENCHMARK(BM_BaselineEmptyWorldFrame);

// The nearest hit among n box colliders, one ray per iteration.
void BM_RaycastBoxes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = world.CreateObject("box");
    // Rows of 32 boxes, x from -16 to 15, the first row at z = 5. Box 16 sits at x = 0, z = 5, and
    // box 48 right behind it, so the ray has several boxes in line and must pick the nearest.
    go->transform().SetPosition({static_cast<float>(i % 32) - 16.0f, 0, 5.0f + static_cast<float>(i / 32)});
    go->AddComponent<engine::BoxCollider>();
  }
  const engine::Ray ray({0.2f, 0, 0}, engine::Vectors::forward);
  engine::RaycastHit hit;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit));
  // One ray counts as n items, which gives a cost per collider comparable with the slab loop's.
  Report(state, n, before, "ns_per_collider");
}
BENCHMARK(BM_RaycastBoxes)->Arg(100)->Arg(1000);

// The same slab test over plain axis-aligned boxes in an array.
void BM_BaselineSlabLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<engine::Vector3> centres;
  for (int i = 0; i < n; ++i)
    centres.push_back({static_cast<float>(i % 32) - 16.0f, 0, 5.0f + static_cast<float>(i / 32)});
  // The inverse of the direction (0, 0, 1), with 1e30 in place of 1/0: a finite value keeps a zero
  // distance times it at 0, where infinity would give NaN.
  const engine::Vector3 o{0.2f, 0, 0}, inv{1e30f, 1e30f, 1.0f};
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    float best = 1e30f;
    for (const engine::Vector3& c : centres) {
      const engine::Vector3 t0 = (c - 0.5f - o) * inv, t1 = (c + 0.5f - o) * inv;
      const engine::Vector3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
      // The ray is inside the box between the last slab entered and the first one left. For the
      // centre (0, 0, 5), z gives 4.5 to 5.5 and x and y give huge ranges around 0, so enter is
      // 4.5 and leave 5.5. For x = 1, the x slab starts near 3e29, far past leave: a miss.
      const float enter = std::max({lo.x, lo.y, lo.z}), leave = std::min({hi.x, hi.y, hi.z});
      // A negative enter means the box starts behind the origin or contains it, and it is passed
      // over. If nothing is hit, best stays 1e30.
      if (enter <= leave && enter >= 0.0f && enter < best) best = enter;
    }
    benchmark::DoNotOptimize(best);
  }
  Report(state, n, before, "ns_per_collider");
}
BENCHMARK(BM_BaselineSlabLoop)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
