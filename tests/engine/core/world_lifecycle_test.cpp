#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/tween/tweens.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

// Records every hook as "<name>.<hook>".
class Recorder : public Behaviour {
 public:
  std::string tag;
  int updates = 0, fixedUpdates = 0;

 protected:
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override {
    ++updates;
    g_calls.push_back(tag + ".Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

Recorder* AddRecorder(GameObject* go, const std::string& tag) {
  auto* r = go->AddComponent<Recorder>();
  r->tag = tag;  // set after Awake ran: tags below use build scopes where it matters
  return r;
}

class WorldLifecycleTest : public testing::WorldTest {
 protected:
  void SetUp() override { g_calls.clear(); }
  void TearDown() override { g_calls.clear(); }
};

TEST_F(WorldLifecycleTest, AwakeAndEnableRunInsideTheCreatingCallStartOnTheNextFrame) {
  GameObject* go = world().CreateObject("A");
  {
    BuildScope scope(world());
    AddRecorder(go, "a");
    EXPECT_TRUE(g_calls.empty()) << "a build scope defers Awake";
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(WorldLifecycleTest, ObjectCreatedDuringUpdateStartsOnTheFollowingFrame) {
  struct Spawner : Behaviour {
    Recorder* spawned = nullptr;
    void Update() override {
      if (spawned) return;
      BuildScope scope(world());
      spawned = world().CreateObject("child")->AddComponent<Recorder>();
      spawned->tag = "child";
    }
  };
  auto* spawner = world().CreateObject("S")->AddComponent<Spawner>();
  Step();
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  EXPECT_EQ(spawner->spawned->updates, 0);
  Step();
  EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(WorldLifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  GameObject* parent = world().CreateObject("P");
  GameObject* child = world().CreateObject("C", parent);
  {
    BuildScope scope(world());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
  }
  Step();
  Ref<GameObject> parentRef(parent), childRef(child);
  g_calls.clear();
  Destroy(parent);
  EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The frame still ran its hooks, then destruction: children first, disable before destroy.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                                               "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(WorldLifecycleTest, DestroyImmediateDuringUpdateSkipsTheVictimSafely) {
  struct Killer : Behaviour {
    GameObject* victim = nullptr;
    void Update() override {
      if (victim) DestroyImmediate(victim);
      victim = nullptr;
    }
  };
  auto* killer = world().CreateObject("K")->AddComponent<Killer>();
  GameObject* victim = world().CreateObject("V");
  Ref<Recorder> rec(AddRecorder(victim, "v"));
  rec->tag = "v";
  killer->victim = victim;
  Step();  // killer runs first, the victim's Update must not run on freed memory
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "v.Update"), 0);
  EXPECT_FALSE(rec);
}

TEST_F(WorldLifecycleTest, DeactivationStopsHooksAndReactivationEnablesAgain) {
  GameObject* parent = world().CreateObject("P");
  GameObject* child = world().CreateObject("C", parent);
  Recorder* rec = AddRecorder(child, "c");
  Step();
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  const int before = rec->updates;
  StepFrames(3);
  EXPECT_EQ(rec->updates, before);
  g_calls.clear();
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable"}));
  Step();
  EXPECT_EQ(rec->updates, before + 1);
}

TEST_F(WorldLifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* go = world().CreateObject("A");
  go->SetActive(false);
  {
    BuildScope scope(world());
    AddRecorder(go, "a");
  }
  Step();
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(WorldLifecycleTest, DisabledBehaviourGetsNoFrameHooks) {
  Recorder* rec = AddRecorder(world().CreateObject("A"), "a");
  Step();
  rec->SetEnabled(false);
  StepFrames(2);
  EXPECT_EQ(rec->updates, 1);
  rec->SetEnabled(true);
  Step();
  EXPECT_EQ(rec->updates, 2);
}

TEST_F(WorldLifecycleTest, SceneLoadKeepsPersistentObjectsAndRaisesSceneLoaded) {
  GameObject* kept = world().CreateObject("Kept");
  GameObject* dropped = world().CreateObject("Dropped");
  DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept), droppedRef(dropped);
  std::string loaded;
  world().SceneLoaded.Add([&](Scene& s) { loaded = s.name() + ":" + std::to_string(s.rootCount()); });
  world().LoadScene("Next", [&](Scene&) {
    BuildScope inner(world());
    AddRecorder(world().CreateObject("New"), "n");
    EXPECT_TRUE(g_calls.empty()) << "objects of a loading scene awake after it is built";
  });
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(droppedRef);
  EXPECT_EQ(loaded, "Next:1");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
}

TEST_F(WorldLifecycleTest, ComponentsRunInCreationOrder) {
  GameObject* a = world().CreateObject("A");
  GameObject* b = world().CreateObject("B");
  AddRecorder(b, "b1");
  AddRecorder(a, "a1");
  AddRecorder(b, "b2");
  Step();
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b1.Update", "a1.Update", "b2.Update", "b1.LateUpdate",
                                               "a1.LateUpdate", "b2.LateUpdate"}));
}

TEST_F(WorldLifecycleTest, SetParentKeepsWorldPoseAndRefusesCycles) {
  GameObject* p = world().CreateObject("P");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetLocalScale({2, 2, 2});
  GameObject* c = world().CreateObject("C");
  c->transform().SetPosition({12, 4, 0});
  c->SetParent(p);
  EXPECT_NEAR(c->transform().position().x, 12.0f, 1e-5f);
  EXPECT_NEAR(c->transform().localPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(c->transform().localPosition().y, 2.0f, 1e-5f);
  p->SetParent(c);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_TRUE(log().ContainsSubstring("cannot become a child of its own descendant"));
  EXPECT_EQ(p->Find("C"), c);
}

// Runs a callable once at the systems' input and commit points of the next frame.
struct ProbeSystem : WorldSystem {
  std::function<void()> onBeginFrame, onCommit;
  void BeginFrame() override {
    if (onBeginFrame) std::exchange(onBeginFrame, nullptr)();
  }
  void Commit() override {
    if (onCommit) std::exchange(onCommit, nullptr)();
  }
};

// Runs a callable once in the named hook of the next frame.
struct PhaseProbe : Behaviour {
  std::string phase;
  std::function<void()> fn;
  void Fire(const char* name) {
    if (phase == name && fn) std::exchange(fn, nullptr)();
  }
  void FixedUpdate() override { Fire("physics step"); }
  void Update() override { Fire("update"); }
  void LateUpdate() override { Fire("late update"); }
  void OnGUI() override { Fire("GUI"); }
};

Routine Then(WaitInstruction wait, std::function<void()> fn) {
  co_yield std::move(wait);
  fn();
}

struct Starter : Behaviour {
  std::function<void()> onStart;
  int64_t startedAt = -1;
  void Start() override {
    startedAt = Time::FrameCount();
    if (onStart) onStart();
  }
};

struct Victim : Behaviour {
  std::function<void()> onDestroy;
  void OnDestroy() override { onDestroy(); }
};

TEST_F(WorldLifecycleTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  std::vector<std::string> phases;
  auto note = [&phases](std::string phase) { return [&phases, phase] { phases.push_back(phase); }; };
  auto& probe = world().AddSystem<ProbeSystem>();
  std::vector<PhaseProbe*> probes;
  for (const char* phase : {"GUI", "late update", "update", "physics step"}) {  // created out of order
    probes.push_back(world().CreateObject(phase)->AddComponent<PhaseProbe>());
    probes.back()->phase = phase;
  }
  auto* victim = world().CreateObject("victim")->AddComponent<Victim>();
  victim->onDestroy = note("deferred destruction");
  Step();  // everything above has started

  for (PhaseProbe* p : probes) p->fn = note(p->phase);
  world().CreateObject("newcomer")->AddComponent<Starter>()->onStart = note("start");
  probe.onBeginFrame = note("input");
  probe.onCommit = note("commit");
  StartRoutine(probes[0], Then(NextFrame(), note("routines")));
  StartRoutine(probes[0], Then(WaitForEndOfFrame(), note("end of frame")));
  Tweens::DelayedCall(0.0f, note("tweens"));
  Destroy(victim);
  Step(0.05);  // long enough for one physics step
  EXPECT_EQ(phases, (std::vector<std::string>{"input", "start", "physics step", "update", "routines",
                                              "tweens", "late update", "GUI", "end of frame",
                                              "deferred destruction", "commit"}));
}

// The level built by a button's click (while input is read) starts on the next frame, like a
// behaviour created in any later phase.
TEST_F(WorldLifecycleTest, BehaviourCreatedInAnyPhaseStartsOnTheNextFrame) {
  auto& probe = world().AddSystem<ProbeSystem>();
  auto* hooks = world().CreateObject("hooks")->AddComponent<PhaseProbe>();
  Step();
  Starter* made = nullptr;
  int64_t madeAt = -1;
  auto make = [&] {
    made = world().CreateObject("made")->AddComponent<Starter>();
    madeAt = Time::FrameCount();
  };
  const std::pair<const char*, std::function<void()>> phases[] = {
      {"input", [&] { probe.onBeginFrame = make; }},
      {"physics step", [&] { hooks->phase = "physics step", hooks->fn = make; }},
      {"update", [&] { hooks->phase = "update", hooks->fn = make; }},
      {"routines", [&] { StartRoutine(hooks, Then(NextFrame(), make)); }},
      {"tweens", [&] { Tweens::DelayedCall(0.0f, make); }},
      {"late update", [&] { hooks->phase = "late update", hooks->fn = make; }},
      {"GUI", [&] { hooks->phase = "GUI", hooks->fn = make; }},
      {"end of frame", [&] { StartRoutine(hooks, Then(WaitForEndOfFrame(), make)); }},
  };
  for (const auto& [name, arm] : phases) {
    SCOPED_TRACE(name);
    made = nullptr;
    arm();
    Step(0.05);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->startedAt, -1) << "started in the frame it was created";
    Step(0.05);
    EXPECT_EQ(made->startedAt, madeAt + 1);
  }
}

struct FrameCase {
  const char* name;
  double fps;
  float timeScale;
  int frames;
  int expectedPhysicsSteps;
};

class FrameOrderTest : public testing::WorldTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameOrderTest, PhysicsStepsFollowScaledTime) {
  const FrameCase& c = GetParam();
  Recorder* rec = AddRecorder(world().CreateObject("A"), "a");
  Time::SetTimeScale(c.timeScale);
  StepFrames(c.frames, c.fps);
  EXPECT_EQ(rec->fixedUpdates, c.expectedPhysicsSteps);
  EXPECT_EQ(rec->updates, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameOrderTest,
                         ::testing::Values(FrameCase{"fps60", 60, 1.0f, 60, 50},
                                           FrameCase{"fps30", 30, 1.0f, 30, 50},
                                           FrameCase{"halfSpeed", 60, 0.5f, 60, 25},
                                           FrameCase{"paused", 60, 0.0f, 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldLifecycleTest, DeltaIsCappedAndScaled) {
  Time::SetTimeScale(0.5f);
  Step(2.0);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 6.0f);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(World, CurrentFallsBackToTheNewestLiveWorld) {
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  auto c = std::make_unique<World>();
  EXPECT_EQ(World::Current(), c.get());
  b.reset();  // out of creation order
  EXPECT_EQ(World::Current(), c.get());
  c.reset();
  EXPECT_EQ(World::Current(), a.get());
  a.reset();
  EXPECT_EQ(World::Current(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct CountingSystem : WorldSystem {
  int frames = 0;
  void BeginFrame() override { ++frames; }
};

// Two copies of a system would both step every frame (and a second commit would no longer be
// the last thing of a frame): the second is refused, loudly in a debug build.
TEST(WorldDeathTest, InstallingASystemTwiceIsRefused) {
  testing::WorldHarness harness;
  World& world = harness.world();
  CountingSystem& first = world.AddSystem<CountingSystem>();
  EXPECT_DEBUG_DEATH(world.AddSystem<CountingSystem>(), "installed twice");
  EXPECT_EQ(world.GetSystem<CountingSystem>(), &first);
  harness.Step();
  EXPECT_EQ(first.frames, 1);
#ifdef NDEBUG
  EXPECT_EQ(&world.AddSystem<CountingSystem>(), &first);
  EXPECT_TRUE(
      harness.log().ContainsSubstring("CountingSystem is already installed; a second one is refused"));
  harness.Step();
  EXPECT_EQ(first.frames, 2) << "no second copy steps";
#endif
}

}  // namespace
}  // namespace engine
