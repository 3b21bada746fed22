/*
 * Drives routines frame by frame through a test world and checks on which frame, and at which
 * point within it, they resume. Most tests start a routine on the host, advance the world with
 * Step or StepFrames, and compare a shared log or recorded frame numbers. A routine's first step
 * runs inside StartRoutine, so recorded state must be ready before that call. Routines refer to
 * locals of the test, which must therefore live as long as the routine can still run or be
 * destroyed.
 */
#include "engine/routines/routine_scheduler.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// Logs the frame hooks, so a routine's resume point shows between them.
struct Host : Behaviour {
  // Null until a test attaches its log, so the hooks stay silent during setup.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;

 protected:
  void FixedUpdate() override {
    if (log) log->push_back("fixed");
  }
  void Update() override {
    if (log) log->push_back("update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (log) log->push_back("late");
  }
};

// Marks when the routine's frame (its locals) is destroyed.
struct Guard {
  // Written when the frame goes, so the flag must outlive the routine.
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

class RoutineSchedulerTest : public testing::WorldTest {
 protected:
  Host* host = world().CreateObject("host")->AddComponent<Host>();
  std::vector<std::string> log;  // hooks and steps, in order
};

// The routine's frame keeps `log` as a reference and `wait` as its own value, so the vector must
// outlive the routine. "end" is logged once the last wait is over: one step gives "step0", a wait,
// then "end".
Routine Steps(std::vector<std::string>& log, WaitInstruction wait, int steps) {
  for (int i = 0; i < steps; ++i) {
    log.push_back("step" + std::to_string(i));
    co_yield std::move(wait);
  }
  log.push_back("end");
}

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideTheStartCallTheNextAfterTheFollowingUpdate) {
  const RoutineHandle h = StartRoutine(host, Steps(log, NextFrame(), 1));
  EXPECT_EQ(log, (std::vector<std::string>{"step0"}));
  EXPECT_TRUE(IsRoutineRunning(h));
  // Attached after the start, so the log shows the first step without any hook around it; from
  // here on the hooks frame the second one.
  host->log = &log;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"step0", "update", "end", "late"}));
  EXPECT_FALSE(IsRoutineRunning(h));
}

TEST_F(RoutineSchedulerTest, RoutineEndingInItsFirstStepIsNotRunningWhenStartReturns) {
  auto once = [](std::vector<std::string>& out) -> Routine {
    out.push_back("ran");
    co_return;
  };
  const RoutineHandle h = StartRoutine(host, once(log));
  EXPECT_EQ(log, (std::vector<std::string>{"ran"}));
  EXPECT_FALSE(IsRoutineRunning(h));
}

// Frames until a routine yielding `wait` resumes, at 8 frames per second (exact in binary).
struct WaitCase {
  const char* name;
  float timeScale;
  WaitInstruction wait;
  int frames;
};

TEST_F(RoutineSchedulerTest, WaitsResumeAfterTheirFramesOrTheirClock) {
  // At 8 frames per second a frame is 0.125 s, so 0.5 s take 4 frames. At half speed the scaled
  // clock gains 0.0625 s a frame and needs 8, while the real clock still needs 4. The physics case
  // needs at least one fixed step to fall into its first frame.
  const WaitCase cases[] = {
      {"next frame", 1.0f, NextFrame(), 1},
      {"three frames", 1.0f, WaitForFrames(3), 3},
      {"zero frames still waits one", 1.0f, WaitForFrames(0), 1},
      {"scaled seconds", 1.0f, WaitForSeconds(0.5f), 4},
      {"scaled seconds at half speed", 0.5f, WaitForSeconds(0.5f), 8},
      {"real seconds at half speed", 0.5f, WaitForSecondsRealtime(0.5f), 4},
      {"zero seconds waits a frame", 1.0f, WaitForSeconds(0.0f), 1},
      {"physics step at half speed", 0.5f, WaitForFixedUpdate(), 1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    log.clear();
    StartRoutine(host, Steps(log, c.wait, 1));
    int frames = 0;
    // back() is valid because the first step has already logged inside the start. The limit turns
    // a wait that does not end into a failed comparison instead of an endless loop.
    while (log.back() != "end" && frames < 100) {
      Step(0.125);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
  }
}

// At frame rates whose delta is not exact in binary, summed deltas fall just short of the
// duration; a wait of N frames' worth must still end on frame N, however long the run has gone.
TEST_F(RoutineSchedulerTest, TimedWaitsEndOnTheFrameTheirDurationIsReached) {
  // `frames` is the duration divided by the delta of the clock waited on. In slow motion a frame
  // is worth 1/120 s, so 0.2 s take 24 frames; the realtime wait of 0.05 s ends after 3 frames
  // although scaled time stands still.
  struct Case {
    const char* name;
    double fps;
    float timeScale;
    int framesBefore;  // frames run before the wait starts
    WaitInstruction wait;
    int frames;
  } cases[] = {
      {"3 s at 60 fps", 60, 1.0f, 1, WaitForSeconds(3.0f), 180},
      {"3 s at 60 fps, ten minutes in", 60, 1.0f, 36000, WaitForSeconds(3.0f), 180},
      {"0.1 s at 60 fps", 60, 1.0f, 7, WaitForSeconds(0.1f), 6},
      {"0.15 s at 60 fps", 60, 1.0f, 3, WaitForSeconds(0.15f), 9},
      {"0.2 s in slow motion", 60, 0.5f, 5, WaitForSeconds(0.2f), 24},
      {"0.9 s at 30 fps", 30, 1.0f, 2, WaitForSeconds(0.9f), 27},
      {"real 0.05 s with time stopped", 60, 0.0f, 1, WaitForSecondsRealtime(0.05f), 3},
      {"real 1.8 s at 60 fps", 60, 1.0f, 11, WaitForSecondsRealtime(1.8f), 108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lead-in runs at normal speed whatever scale the previous case left behind; the case's
    // own scale applies from the start of its wait.
    Time::SetTimeScale(1.0f);
    StepFrames(c.framesBefore, c.fps);
    Time::SetTimeScale(c.timeScale);
    log.clear();
    StartRoutine(host, Steps(log, c.wait, 1));
    int frames = 0;
    while (log.back() != "end" && frames < 1000) {
      Step(1.0 / c.fps);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(RoutineSchedulerTest, ScaledWaitStandsStillAtTimeScaleZeroWhileARealOneEnds) {
  std::vector<std::string> scaled, real;
  // Both waits ask for 0.1 s and get a full real second, so only the choice of clock decides which
  // one ends.
  Time::SetTimeScale(0.0f);
  StartRoutine(host, Steps(scaled, WaitForSeconds(0.1f), 1));
  StartRoutine(host, Steps(real, WaitForSecondsRealtime(0.1f), 1));
  RunSeconds(1.0);
  EXPECT_EQ(real.back(), "end");
  EXPECT_EQ(scaled.back(), "step0");
  // The frozen routine still counts as running: its wait is pending, not dropped.
  EXPECT_EQ(world().GetSystem<RoutineScheduler>()->RunningCount(), 1u);
}

TEST_F(RoutineSchedulerTest, PhysicsStepWaitResumesAfterThePhysicsHooksAndNeverAtTimeScaleZero) {
  host->log = &log;
  Step(0.02);  // Start, so FixedUpdate runs from the next frame on
  log.clear();
  StartRoutine(host, Steps(log, WaitForFixedUpdate(), 2));
  Step(0.02);
  // "step1" sits between "fixed" and "update": the physics wait resumes after the physics hooks
  // but before Update. The exact log also requires one fixed step per frame of 0.02 s.
  EXPECT_EQ(log, (std::vector<std::string>{"step0", "fixed", "step1", "update", "late"}));
  log.clear();
  Time::SetTimeScale(0.0f);
  StepFrames(3);
  // With scaled time stopped no fixed step happens, so there is nothing for the wait to resume
  // after. It stays pending and ends on the first physics step once time runs again, as the next
  // check shows.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "update", "late", "update", "late"}));
  Time::SetTimeScale(1.0f);
  log.clear();
  Step(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "end", "update", "late"}));
}

// Starting from inside Update puts the first step between "update" and "late" of one frame. "end"
// after "late" in that same log then shows that the wait did not slip into the next frame.
TEST_F(RoutineSchedulerTest, EndOfFrameWaitResumesAfterTheLateStepOfTheSameFrame) {
  Time::SetFixedDeltaTime(10.0f);  // no physics step in these frames
  host->log = &log;
  Step();
  log.clear();
  host->onUpdate = [&] {
    host->onUpdate = nullptr;
    StartRoutine(host, Steps(log, WaitForEndOfFrame(), 1));
  };
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "step0", "late", "end"}));
}

TEST_F(RoutineSchedulerTest, ConditionWaitsAreCheckedOncePerFrameAfterUpdate) {
  bool ready = false;
  int checks = 0;
  auto until = [&](std::vector<std::string>& out) -> Routine {
    co_yield WaitUntil([&] {
      ++checks;
      return ready;
    });
    out.push_back("until");
    co_yield WaitWhile([&] { return !ready; });
    out.push_back("while");
  };
  StartRoutine(host, until(log));
  StepFrames(3);
  // Three frames give three checks, so the start itself does not evaluate the condition.
  EXPECT_EQ(checks, 3);
  EXPECT_TRUE(log.empty());
  ready = true;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"until"}));
  // The second wait's condition is already met when it is yielded, yet it is first looked at in
  // the next frame, so a condition wait costs at least one frame.
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(RoutineSchedulerTest, DeactivatingTheHostObjectStopsItsRoutinesAndDestroysTheirLocals) {
  bool destroyed = false;
  int steps = 0;
  // The captures live in the lambda object, not in the routine's frame, so `forever` has to stay
  // in scope while the routine runs.
  auto forever = [&]() -> Routine {
    Guard guard{&destroyed};
    for (;;) {
      ++steps;
      co_yield NextFrame();
    }
  };
  StartRoutine(host, forever());
  Step();
  host->SetEnabled(false);  // disabling the behaviour alone does not stop it
  Step();
  // One step inside the start and one for each of the two frames, the second with the behaviour
  // disabled.
  EXPECT_EQ(steps, 3);
  host->gameObject().SetActive(false);
  // No frame has run since the deactivation: the locals are destroyed within SetActive(false)
  // itself.
  EXPECT_TRUE(destroyed);
  host->gameObject().SetActive(true);
  // Activating the object again does not revive its routines; the step count stays at 3.
  StepFrames(2);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(world().GetSystem<RoutineScheduler>()->RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, StartOnAnInactiveHostIsRefusedWithAnError) {
  host->gameObject().SetActive(false);
  const RoutineHandle h = StartRoutine(host, Steps(log, NextFrame(), 1));
  EXPECT_TRUE(h.IsNull());
  // Calling Steps only creates the routine. Its body runs when it is first resumed, which a
  // refused start does not do, so not even "step0" is logged.
  EXPECT_TRUE(log.empty());
  ASSERT_FALSE(harness.log().entries.empty());
  EXPECT_EQ(harness.log().entries.back().text,
            "RoutineScheduler::Start(): 'host' is inactive, the routine does not start");
}

TEST_F(RoutineSchedulerTest, RoutineDestroyingItsOwnHostEndsAfterThatStep) {
  bool destroyed = false;
  auto suicide = [&](Host* self) -> Routine {
    Guard guard{&destroyed};
    co_yield NextFrame();
    // The host goes while the routine's own code is on the stack. The frame must survive until the
    // next yield, so the line after this one may still use locals and captures, though not `self`.
    DestroyImmediate(&self->gameObject());
    log.push_back("after destroy");
    co_yield NextFrame();
    log.push_back("never");
  };
  StartRoutine(host, suicide(host));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"after destroy"}));
  EXPECT_TRUE(destroyed);
  StepFrames(2);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineSchedulerTest, StopOneOrAllOfAHostLeavesOtherHostsAlone) {
  Host* other = world().CreateObject("other")->AddComponent<Host>();
  std::vector<std::string> a, b, c;
  const RoutineHandle ha = StartRoutine(host, Steps(a, NextFrame(), 5));
  StartRoutine(host, Steps(b, NextFrame(), 5));
  StartRoutine(other, Steps(c, NextFrame(), 5));
  // `a` keeps the single entry from its start. `b` gets one more frame before its host is stopped,
  // and `c`, on the other host, goes on to three entries.
  StopRoutine(ha);
  StopRoutine(ha);  // stale: ignored
  Step();
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 2u);
  StopAllRoutines(host);
  Step();
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(c.size(), 3u);
}

TEST_F(RoutineSchedulerTest, RoutineWaitingOnAnotherResumesInTheFrameTheOtherEnds) {
  int frame = 0;
  int otherEnded = -1, waiterResumed = -1;
  auto other = [&]() -> Routine {
    co_yield WaitForFrames(3);
    otherEnded = frame;
  };
  auto waiter = [&](RoutineHandle h) -> Routine {
    co_yield WaitForRoutine(h);
    waiterResumed = frame;
  };
  const RoutineHandle h = StartRoutine(host, other());
  StartRoutine(host, waiter(h));
  // `frame` is captured by reference and set before the step, so both routines record the number
  // of the frame that resumes them.
  for (frame = 1; frame <= 5; ++frame) Step();
  EXPECT_EQ(otherEnded, 3);
  // Equal to otherEnded: the waiter goes on in the same frame instead of losing one.
  EXPECT_EQ(waiterResumed, 3);
}

TEST_F(RoutineSchedulerTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  auto child = [&]() -> Routine {
    log.push_back("child0");
    co_yield NextFrame();
    log.push_back("child1");
  };
  auto parent = [&]() -> Routine {
    log.push_back("parent0");
    co_yield child();
    log.push_back("parent1");
    co_yield NextFrame();
    log.push_back("parent2");
  };
  StartRoutine(host, parent());
  // The child's first step runs as soon as the parent yields it, still inside the start.
  EXPECT_EQ(log, (std::vector<std::string>{"parent0", "child0"}));
  Step();
  // The child's end and the parent's next step share a frame, so nesting adds no delay of its own.
  EXPECT_EQ(log, (std::vector<std::string>{"parent0", "child0", "child1", "parent1"}));
  Step();
  EXPECT_EQ(log.back(), "parent2");
}

// A routine stopped from inside its own code, at any nesting depth or from inside its wait's
// condition, keeps its locals until that code returns, then loses them all at once.
TEST_F(RoutineSchedulerTest, AStopFromInsideTheRoutineDestroysItsFramesOnceThatCodeReturns) {
  enum class Where { Step, NestedStep, DeeplyNestedStep, Condition };
  for (const Where where : {Where::Step, Where::NestedStep, Where::DeeplyNestedStep, Where::Condition}) {
    SCOPED_TRACE(static_cast<int>(where));
    // Assigned when StartRoutine returns. Each path therefore yields at least once before calling
    // stopHere; a stop in the very first step would use a handle not yet filled in.
    RoutineHandle self;
    bool outerGone = false, innerGone = false, aliveAtStop = false, ranOn = false;
    auto stopHere = [&] {
      StopRoutine(self);
      // Read right after the stop, while the stopped code is still on the stack. Inner frames
      // exist only in the two nested cases, and at depth 1 both of them share innerGone, so losing
      // either one too early is noticed.
      aliveAtStop = !outerGone && (where == Where::Step || where == Where::Condition || !innerGone);
      EXPECT_FALSE(IsRoutineRunning(self));
    };
    // A std::function, because the lambda must be able to call itself for the deeper level.
    std::function<Routine(int)> inner = [&](int depth) -> Routine {
      Guard guard{&innerGone};
      co_yield NextFrame();
      if (depth > 0) co_yield inner(depth - 1);
      stopHere();
      ranOn = true;
      co_yield NextFrame();
      ADD_FAILURE() << "resumed after its stop";
    };
    auto outer = [&]() -> Routine {
      Guard guard{&outerGone};
      co_yield NextFrame();
      if (where == Where::Step) {
        stopHere();
        ranOn = true;
        co_yield NextFrame();
      } else if (where == Where::Condition) {
        // The condition is called by the scheduler, not by the routine's body, yet it uses the
        // routine's captures. The frame must stay alive until the call returns, and its result
        // must not resume the routine.
        co_yield WaitUntil([&] {
          stopHere();
          ranOn = true;
          return false;
        });
      } else {
        co_yield inner(where == Where::DeeplyNestedStep ? 1 : 0);
      }
      ADD_FAILURE() << "outer resumed after its stop";
    };
    self = StartRoutine(host, outer());
    // The deepest case needs three frames: outer resumes, then the first inner routine, then the
    // second, which stops. The fourth frame would expose a resume after the stop.
    StepFrames(4);
    EXPECT_TRUE(aliveAtStop);
    EXPECT_TRUE(ranOn);  // the code after the stop still ran, over live locals
    EXPECT_TRUE(outerGone);
    if (where != Where::Step && where != Where::Condition) {
      EXPECT_TRUE(innerGone);
    }
    EXPECT_EQ(world().GetSystem<RoutineScheduler>()->RunningCount(), 0u);
  }
}

// Yielded as a nested routine, this costs its parent exactly one frame, the same as a plain
// NextFrame.
Routine OneFrame() { co_yield NextFrame(); }

// Many routines of every kind of wait, started, stopped and ending in an interleaved way: each
// resumes on exactly the frame its wait asks for, and none after its stop.
TEST_F(RoutineSchedulerTest, ManyRoutinesOfEveryWaitKeepTheirFramesWhileOthersStopAndEnd) {
  constexpr int kRoutines = 300;
  std::vector<std::vector<int>> resumedAt(kRoutines);
  std::vector<RoutineHandle> handles(kRoutines);
  int frame = 0;
  auto body = [&](int id) -> Routine {
    for (int step = 0; step < 6; ++step) {
      resumedAt[static_cast<size_t>(id)].push_back(frame);
      switch (id % 4) {
        case 0: co_yield NextFrame(); break;
        case 1: co_yield WaitForFrames(2 + id % 3); break;
        case 2: co_yield WaitForSeconds(0.25f); break;  // 2 frames at 8 per second
        default: co_yield OneFrame(); break;
      }
    }
  };
  for (int i = 0; i < kRoutines; ++i) handles[static_cast<size_t>(i)] = StartRoutine(host, body(i));
  // Thirty frames are enough for the slowest routine: with a gap of 4 its six steps fall on frames
  // 0 to 20, and it ends on frame 24.
  for (frame = 1; frame <= 30; ++frame) {
    // The stop comes before frame 3 is stepped, so a stopped routine has recorded frames 0 to 2 at
    // most.
    if (frame == 3)
      for (int i = 0; i < kRoutines; i += 5) StopRoutine(handles[static_cast<size_t>(i)]);
    Step(0.125);
  }
  for (int i = 0; i < kRoutines; ++i) {
    SCOPED_TRACE(i);
    const std::vector<int>& at = resumedAt[static_cast<size_t>(i)];
    const int gap = i % 4 == 0 ? 1 : i % 4 == 1 ? 2 + i % 3 : i % 4 == 2 ? 2 : 1;
    // A stopped routine has its first step plus the resumes that fit into two frames: 3 steps for
    // a gap of 1, 2 for a gap of 2, and 1 for longer gaps.
    const size_t expected = i % 5 == 0 ? static_cast<size_t>(1 + 2 / gap) : 6u;
    ASSERT_EQ(at.size(), expected);
    for (size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], gap) << "step " << k;
  }
  EXPECT_EQ(world().GetSystem<RoutineScheduler>()->RunningCount(), 0u);
}

// Routines stopping and starting others from inside their steps (already resumed in this pass,
// still to come, or started in it), while some run nested and some move to another list and
// back: each resumes on every frame its wait asks for and keeps its place among the others;
// a stopped one loses its locals at the stop (at the end of its step when it stops itself) and
// never runs after it.
TEST_F(RoutineSchedulerTest, StopsAndStartsFromInsideStepsKeepEveryOtherRoutineOnItsFrames) {
  constexpr int kFrames = 40;
  struct Record {
    RoutineHandle handle;
    int startFrame = 0;
    int stoppedAt = -1;
    bool gone = false;        // its locals were destroyed
    std::vector<int> frames;  // every step, the first (inside the start) included
  };
  // A deque, because routines hold references to their records across yields while new records are
  // appended; a vector could move them on growth.
  std::deque<Record> rec;
  // Indexed by frame. First steps are left out here because they run inside start() and not in the
  // scheduler's pass.
  std::vector<std::vector<int>> resumedIn(kFrames + 1);  // ids the scheduler resumed, in order
  std::vector<std::vector<int>> startedIn(kFrames + 1);
  int frame = 0;
  std::function<Routine(int)> body;
  // The record and its start frame must exist before StartRoutine, whose first step already reads
  // them. rec.back() is still this record afterwards, since a first step starts no other routine.
  auto start = [&] {
    const int id = static_cast<int>(rec.size());
    rec.emplace_back().startFrame = frame;
    startedIn[static_cast<size_t>(frame)].push_back(id);
    rec.back().handle = StartRoutine(host, body(id));
    return id;
  };
  auto stop = [&](int id) {
    StopRoutine(rec[static_cast<size_t>(id)].handle);
    rec[static_cast<size_t>(id)].stoppedAt = frame;
  };
  int startedThisFrame = -1, startedFrame = -1;
  body = [&](int id) -> Routine {
    Record& me = rec[static_cast<size_t>(id)];
    Guard guard{&me.gone};
    for (;;) {
      if (me.stoppedAt >= 0) ADD_FAILURE() << id << " resumed after its stop";
      me.frames.push_back(frame);
      // Only resumed steps stop or start others. This also guarantees that frame is at least 1, so
      // the lookups at frame - 1 below stay in range.
      if (me.frames.size() > 1) {
        resumedIn[static_cast<size_t>(frame)].push_back(id);
        // The first in a pass stops one started in the last pass, which waits further on.
        if (resumedIn[static_cast<size_t>(frame)].size() == 1 && frame % 2 == 0)
          for (int other : startedIn[static_cast<size_t>(frame - 1)])
            if (IsRoutineRunning(rec[static_cast<size_t>(other)].handle)) {
              stop(other);
              break;
            }
        // Targets come from arithmetic on id and frame, not from random numbers, so a failing run
        // repeats exactly. Id 1 in frame 6 gives 13 % 13 == 0 and picks target 5 + 18 = 23.
        const auto target = static_cast<int>((id * 5 + frame * 3) % static_cast<int>(rec.size()));
        if ((id * 7 + frame) % 13 == 0 && target != id &&
            IsRoutineRunning(rec[static_cast<size_t>(target)].handle)) {
          stop(target);
          // Another routine is suspended at this point, so its locals go during the stop call
          // itself.
          EXPECT_TRUE(rec[static_cast<size_t>(target)].gone) << target;
        }
        if ((id + frame) % 19 == 0 && rec.size() < 150) {
          // startedThisFrame is meaningful only if startedFrame matches; otherwise it names a
          // routine from an earlier pass, or none yet.
          if (startedFrame == frame && frame % 3 == 0 &&
              IsRoutineRunning(rec[static_cast<size_t>(startedThisFrame)].handle))
            stop(startedThisFrame);  // one started earlier in this pass
          startedThisFrame = start();
          startedFrame = frame;
        }
        if ((id * 3 + frame) % 29 == 0) {
          stop(id);
          // Its own code is still running here, so the frame has to last until the yield below.
          EXPECT_FALSE(me.gone);
        }
      }
      switch (id % 4) {
        case 1: co_yield WaitForFrames(2); break;
        case 3: co_yield OneFrame(); break;
        default: co_yield NextFrame(); break;
      }
    }
  };
  for (int i = 0; i < 60; ++i) start();
  for (frame = 1; frame <= kFrames; ++frame) Step(0.125);

  size_t stopped = 0, running = 0;
  for (size_t id = 0; id < rec.size(); ++id) {
    SCOPED_TRACE(id);
    const Record& r = rec[id];
    const int gap = id % 4 == 1 ? 2 : 1;
    ASSERT_FALSE(r.frames.empty());
    EXPECT_EQ(r.frames.front(), r.startFrame);
    for (size_t k = 1; k < r.frames.size(); ++k)
      EXPECT_EQ(r.frames[k] - r.frames[k - 1], gap) << "step " << k;
    EXPECT_EQ(r.gone, r.stoppedAt >= 0);
    if (r.stoppedAt >= 0) {
      ++stopped;
      // The last step lies at most one gap before the stop and not after it. A routine still
      // running must likewise have stepped within its last gap: in frame 40 for a gap of 1, in 39
      // or 40 for a gap of 2.
      EXPECT_GE(r.frames.back(), r.stoppedAt - gap);
      EXPECT_LE(r.frames.back(), r.stoppedAt);
    } else {
      ++running;
      EXPECT_GT(r.frames.back(), kFrames - gap);
    }
  }
  EXPECT_GT(stopped, 20u);  // the run did what it is here for
  EXPECT_GT(rec.size(), 80u);
  EXPECT_EQ(world().GetSystem<RoutineScheduler>()->RunningCount(), running);

  // Routines that stay on the next-frame list keep their order; one started in a pass runs,
  // in the next frame, after every routine that was waiting before it.
  for (int f = 2; f <= kFrames; ++f) {
    SCOPED_TRACE(f);
    std::vector<int> place(rec.size(), -1);
    int placed = 0;
    for (int id : resumedIn[static_cast<size_t>(f - 1)]) place[static_cast<size_t>(id)] = placed++;
    int last = -1;
    bool newSeen = false;
    for (int id : resumedIn[static_cast<size_t>(f)]) {
      // Two-frame waits leave the next-frame list, so their place in the previous pass says
      // nothing about their order now.
      if (id % 4 == 1) continue;
      const int p = place[static_cast<size_t>(id)];
      // Absent from the previous pass means it was started during it. Once one such newcomer is
      // seen, no older routine may follow.
      if (p < 0) {
        EXPECT_EQ(rec[static_cast<size_t>(id)].startFrame, f - 1) << id;
        newSeen = true;
        continue;
      }
      EXPECT_FALSE(newSeen) << id << " ran after one started in the last frame";
      EXPECT_GT(p, last) << id;
      last = p;
    }
  }
  StopAllRoutines(host);  // their locals point into this test's records
}

// Yielding an empty or ended nested routine has nothing to wait for: the routine goes on.
TEST_F(RoutineSchedulerTest, YieldingAnEmptyOrEndedNestedRoutineGoesOnAtOnce) {
  auto ended = []() -> Routine { co_return; };
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    log.clear();
    auto outer = [&]() -> Routine {
      Routine nested = empty ? Routine() : ended();
      if (!empty) {
        // Runs the routine to its end by hand, so what is yielded below is a finished routine
        // rather than a fresh one.
        EXPECT_FALSE(nested.MoveNext());
      }
      co_yield std::move(nested);
      log.push_back("went on");
      co_yield NextFrame();
      log.push_back("end");
    };
    StartRoutine(host, outer());
    // Logged within the start: the yield did not cost a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"went on"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"went on", "end"}));
  }
}

TEST_F(RoutineSchedulerTest, ADriverStepsAnotherRoutineByHandAndForwardsItsWaits) {
  bool paused = false;
  auto inner = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      log.push_back("inner" + std::to_string(i));
      co_yield WaitForSeconds(0.25f);
    }
  };
  // The driver owns the inner routine through its parameter. MoveNext runs it to its next yield
  // and returns false at its end; Current is the wait it yielded, which the driver passes on as
  // its own.
  auto driver = [&](Routine r) -> Routine {
    for (;;) {
      if (paused) {
        co_yield NextFrame();
        continue;
      }
      if (!r.MoveNext()) break;
      EXPECT_EQ(r.Current().kind, WaitKind::Seconds);
      co_yield r.Current();
    }
    log.push_back("driver done");
  };
  StartRoutine(host, driver(inner()));
  EXPECT_EQ(log, (std::vector<std::string>{"inner0"}));
  paused = true;
  // The 0.25 s wait is over after two of these frames, but the driver then finds `paused` set and
  // idles frame by frame without touching the inner routine.
  StepFrames(4, 8.0);
  EXPECT_EQ(log.size(), 1u);
  paused = false;
  // The first frame gives "inner1" and the third, 0.25 s later, "inner2". That last wait ends two
  // frames on, where MoveNext finds nothing left.
  StepFrames(3, 8.0);
  EXPECT_EQ(log, (std::vector<std::string>{"inner0", "inner1", "inner2"}));
  StepFrames(2, 8.0);
  EXPECT_EQ(log.back(), "driver done");
}

TEST_F(RoutineSchedulerTest, AnExceptionEndsTheRoutineAndIsLogged) {
  auto throwing = []() -> Routine {
    co_yield NextFrame();
    throw std::runtime_error("boom");
  };
  const RoutineHandle h = StartRoutine(host, throwing());
  // The exception must not leave this call: the routine ends, its handle goes stale and the
  // message reaches the log.
  Step();
  EXPECT_FALSE(IsRoutineRunning(h));
  ASSERT_FALSE(harness.log().entries.empty());
  EXPECT_EQ(harness.log().entries.back().type, LogType::Exception);
  EXPECT_EQ(harness.log().entries.back().text, "Routine: unhandled exception, the routine ends: boom");
}

TEST_F(RoutineSchedulerTest, StaleHandleNeverStopsTheRoutineThatReusedItsSlot) {
  const RoutineHandle first = StartRoutine(host, Steps(log, NextFrame(), 1));
  Step();
  ASSERT_FALSE(IsRoutineRunning(first));
  std::vector<std::string> second;
  const RoutineHandle h = StartRoutine(host, Steps(second, NextFrame(), 3));
  // The slot is shared on purpose: the index alone must not decide which routine a handle means.
  EXPECT_EQ(h.index, first.index);
  StopRoutine(first);
  EXPECT_TRUE(IsRoutineRunning(h));
}

TEST_F(RoutineSchedulerTest, ReservedRoomChangesNothingRoutinesSeeEvenPastIt) {
  // Twice as many routines are started as room was reserved, on two hosts, one of them created
  // after the call. Stopping the first host's three must leave the other three in their order.
  RoutineScheduler& scheduler = *world().GetSystem<RoutineScheduler>();
  scheduler.Reserve(3);
  EXPECT_EQ(scheduler.RunningCount(), 0u);
  Host* later = world().CreateObject("later")->AddComponent<Host>();  // a slot made after the room
  std::vector<std::string> a, b;
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 3; ++i) handles.push_back(StartRoutine(host, Steps(a, NextFrame(), 2)));
  for (int i = 0; i < 3; ++i) handles.push_back(StartRoutine(later, Steps(b, NextFrame(), 2)));
  EXPECT_EQ(scheduler.RunningCount(), 6u);
  StopAllRoutines(host);
  for (size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(IsRoutineRunning(handles[i]), i >= 3) << i;
  StepFrames(3);
  EXPECT_EQ(a, (std::vector<std::string>(3, "step0")));
  EXPECT_EQ(b, (std::vector<std::string>{"step0", "step0", "step0", "step1", "step1", "step1", "end", "end",
                                         "end"}));
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
