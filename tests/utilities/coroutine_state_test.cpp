/*
 * Pins down how a CoroutineState drives a routine on a host: the first step runs inside the
 * constructor and later ones as the world steps. Small routines write frame numbers or game times
 * into vectors owned by the test, which shows exactly when they were advanced. Pausing, stopping
 * and losing the host are told apart by Running(), Paused(), Stopped() and by whether the
 * completion callback ran. Natural ends and Stop() lead to the callback; losing the host drops it.
 */
#include "utilities/coroutine_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/routines/wait_instruction.h"
#include "tests/support/world_test.h"

namespace {

using engine::Routine;
using Orvane::Utility::GenericUtilities::CoroutineState;

struct Host : engine::Behaviour {};

// Marks when the routine's frame (its locals) is destroyed.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

// Records the frame of every step, then waits a frame, for ever.
Routine EveryFrame(std::vector<int64_t>& frames) {
  for (;;) {
    frames.push_back(engine::Time::FrameCount());
    co_yield nullptr;
  }
}

// Records the game time before and after one wait of seconds.
Routine WaitOnce(std::vector<double>& times, float seconds, bool* destroyed = nullptr) {
  bool unused = false;
  // Declared after unused, so it is destroyed first and its destructor still has a valid bool to
  // write when no flag was passed.
  Guard guard{destroyed ? destroyed : &unused};
  times.push_back(engine::Time::GameTime());
  co_yield engine::WaitForSeconds(seconds);
  times.push_back(engine::Time::GameTime());
}

class CoroutineStateTest : public engine::testing::WorldTest {
 protected:
  Host* host = world().CreateObject("host")->AddComponent<Host>();
  int finished = 0;
  // Shared by the tests, so finished counts completions whichever state the callback is attached
  // to.
  std::function<void()> countFinish = [this] { ++finished; };
};

TEST_F(CoroutineStateTest, FirstStepRunsInsideTheStartAndEachLaterOneAFrameApart) {
  std::vector<int64_t> frames;
  CoroutineState state(*host, EveryFrame(frames));
  // No step of the world has run yet; the constructor alone took the routine to its first yield,
  // in frame 0.
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  StepFrames(2);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_TRUE(state.Running());
  EXPECT_FALSE(state.Paused());
  EXPECT_FALSE(state.Stopped());
}

TEST_F(CoroutineStateTest, PausedFramesAreSkippedAndTheRoutineGoesOnWhereItWas) {
  std::vector<int64_t> frames;
  CoroutineState state(*host, EveryFrame(frames));
  Step();  // frame 1: step 2
  state.Pause();
  StepFrames(3);  // frames 2-4: the driver waits
  EXPECT_TRUE(state.Paused());
  EXPECT_TRUE(state.Running());
  EXPECT_EQ(frames.size(), 2u);
  state.Resume();
  StepFrames(2);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 5, 6}));
}

TEST_F(CoroutineStateTest, APauseDuringAWaitHoldsTheRoutineAfterTheWaitUntilResumed) {
  std::vector<double> times;
  CoroutineState state(*host, WaitOnce(times, 1.0f));
  RunSeconds(0.5);
  state.Pause();
  RunSeconds(1.5);  // the wait is over at 1 s, but the routine stays held
  EXPECT_EQ(times.size(), 1u);
  state.Resume();
  const double resumedAt = engine::Time::GameTime();
  Step();
  ASSERT_EQ(times.size(), 2u);
  // Resume() itself advances nothing: the second time is recorded in the following step, so it is
  // later than the moment of resuming.
  EXPECT_GT(times[1], resumedAt);
  EXPECT_FALSE(state.Running());
}

TEST_F(CoroutineStateTest, StopDuringALongWaitFinishesWhenTheWaitEndsWithoutAdvancingTheRoutine) {
  std::vector<double> times;
  bool destroyed = false;
  CoroutineState state(*host, WaitOnce(times, 10.0f, &destroyed));
  state.OnComplete(countFinish);
  RunSeconds(1.0);
  state.Stop();
  EXPECT_FALSE(state.Running());
  EXPECT_TRUE(state.Stopped());
  // Brings the clock to about 9.5 s, just short of the 10 s wait; the next second crosses it.
  RunSeconds(8.5);
  EXPECT_EQ(finished, 0);  // the driver still waits on the yielded 10 s
  RunSeconds(1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(times.size(), 1u);  // never advanced past its wait
  EXPECT_TRUE(destroyed);
  RunSeconds(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineStateTest, StopWhileWaitingAFrameFinishesInTheNextFrame) {
  std::vector<int64_t> frames;
  CoroutineState state(*host, EveryFrame(frames));
  state.OnComplete(countFinish);
  // The yield here lasts one frame, so the driver notices the stop in the next step instead of
  // after a long wait.
  state.Stop();
  EXPECT_EQ(finished, 0);
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(CoroutineStateTest, CompletionCallbackRunsOnceEvenWhenItStopsOrReplacesItself) {
  std::vector<double> times;
  CoroutineState state(*host, WaitOnce(times, 0.1f));
  state.OnComplete([&] {
    ++finished;
    EXPECT_FALSE(state.Running());
    state.Stop();
    // The callback being run is already used up, so a replacement set from inside it is not
    // called; otherwise finished would reach 2.
    state.OnComplete(countFinish);
  });
  RunSeconds(1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(state.Stopped());
}

TEST_F(CoroutineStateTest, OnCompleteReplacesTheEarlierCallbackAndChains) {
  std::vector<double> times;
  int first = 0;
  // The temporary is gone after this statement, yet a callback set through state still reaches the
  // running routine.
  CoroutineState state = CoroutineState(*host, WaitOnce(times, 0.1f)).OnComplete([&] { ++first; });
  CoroutineState& same = state.OnComplete(countFinish);
  EXPECT_EQ(&same, &state);
  RunSeconds(0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineStateTest, ARoutineThatEndsInItsFirstStepIsFinishedBeforeOnCompleteIsAttached) {
  auto immediate = []() -> Routine { co_return; };
  struct Case {
    const char* name;
    Routine routine;
  };
  Case cases[] = {{"no routine", Routine()}, {"ends at once", immediate()}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoroutineState state(*host, std::move(c.routine));
    EXPECT_FALSE(state.Running());
    EXPECT_FALSE(state.Stopped());
    // Too late for both cases: the end came inside the constructor, and a callback attached
    // afterwards is not called.
    state.OnComplete(countFinish);
    StepFrames(2);
    EXPECT_EQ(finished, 0);
  }
}

TEST_F(CoroutineStateTest, NestedRoutinesRunInsideTheDriven) {
  std::vector<double> times;
  // The vector comes in as a parameter, not a capture, because captures live in the lambda object
  // and not in the coroutine's frame.
  auto outer = [](std::vector<double>& out) -> Routine {
    co_yield WaitOnce(out, 0.25f);
    co_yield WaitOnce(out, 0.25f);
  };
  CoroutineState state(*host, outer(times));
  state.OnComplete(countFinish);
  RunSeconds(1.0);
  ASSERT_EQ(times.size(), 4u);
  // Four entries are start and end of each inner wait, about 0, 0.25, 0.25 and 0.5 s; the
  // tolerance allows for waits that end on a frame boundary.
  EXPECT_NEAR(times[3], 0.5, 1.0 / 30.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineStateTest, DestroyingTheHostDropsTheRoutineAndItsCallback) {
  std::vector<double> times;
  bool destroyed = false;
  CoroutineState state(*host, WaitOnce(times, 0.5f, &destroyed));
  state.OnComplete(countFinish);
  Step();
  engine::Destroy(&host->gameObject());
  Step();  // destroyed at the end of this frame
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(state.Running());
  // Losing the host is not a stop, so callers can tell the two endings apart.
  EXPECT_FALSE(state.Stopped());
  RunSeconds(1.0);
  EXPECT_EQ(times.size(), 1u);
  EXPECT_EQ(finished, 0);
}

TEST_F(CoroutineStateTest, DestroyingTheHostFromInsideTheRoutineEndsItAfterThatStep) {
  int steps = 0;
  auto selfDestroying = [](Host* h, int& count) -> Routine {
    ++count;
    co_yield nullptr;
    ++count;
    // The host goes in the middle of a step, so the routine runs on to its next yield and is
    // dropped there; steps ends at 2, not 3.
    engine::DestroyImmediate(&h->gameObject());
    co_yield nullptr;
    ++count;
  };
  CoroutineState state(*host, selfDestroying(host, steps));
  state.OnComplete(countFinish);
  StepFrames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(state.Running());
  EXPECT_EQ(finished, 0);
}

TEST_F(CoroutineStateTest, DeactivatingTheHostDropsTheRoutine) {
  std::vector<int64_t> frames;
  CoroutineState state(*host, EveryFrame(frames));
  state.OnComplete(countFinish);
  host->gameObject().SetActive(false);
  EXPECT_FALSE(state.Running());
  // Activating the host again does not bring the dropped routine back.
  host->gameObject().SetActive(true);
  StepFrames(2);
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(finished, 0);
}

TEST_F(CoroutineStateTest, AnInactiveHostStartsNothingAndSaysWhy) {
  host->gameObject().SetActive(false);
  std::vector<int64_t> frames;
  CoroutineState state(*host, EveryFrame(frames));
  EXPECT_FALSE(state.Running());
  // Not even the first step, which otherwise runs inside the constructor, took place.
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(log().ContainsSubstring("is inactive"));
}

}  // namespace
