/*
 * Checks when the coroutine helpers call back and which delta and elapsed values they pass, in a
 * harness world stepped at chosen frame times. The routines run on a host object made for each
 * test. Timed loops report through Record(), which stores each call for comparison with expected
 * counts, values and sums, while the one-shot waits are observed through OnComplete.
 */
#include "utilities/coroutine_handler_extension.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/world_test.h"

namespace {

using Orvane::Utility::GenericUtilities::CoroutineHandlerExtension;
using Orvane::Utility::GenericUtilities::CoroutineState;

// Starts routines from its Update when asked, so a test can start one in the middle of a frame.
struct Host : engine::Behaviour {
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    // Moved out before the call, so the function may assign onUpdate again for a later frame
    // without destroying itself while it runs.
    if (auto f = std::move(onUpdate)) f();
  }
};

struct Call {
  float delta, elapsed;
};

class CoroutineHandlerExtensionTest : public engine::testing::WorldTest {
 protected:
  Host* host = world().CreateObject("host")->AddComponent<Host>();
  std::vector<Call> calls;
  engine::Behaviour& behaviour() { return *host; }
  auto Record() {
    return [this](float delta, float elapsed) { calls.push_back({delta, elapsed}); };
  }
  // Callers pass 1 to leave out the call made at the start, whose delta belongs to the frame
  // before the loop, and 0 when the first call already covers time of its own.
  float SumOfDeltas(size_t from) const {
    float sum = 0.0f;
    for (size_t i = from; i < calls.size(); ++i) sum += calls[i].delta;
    return sum;
  }
};

TEST_F(CoroutineHandlerExtensionTest, WaitForSecondsRunsTheCompletionOnceAfterThatMuchGameTime) {
  double at = -1.0;
  int count = 0;
  CoroutineState state = CoroutineHandlerExtension::WaitForSeconds(behaviour(), 1.0f).OnComplete([&] {
    at = engine::Time::GameTime();
    ++count;
  });
  EXPECT_TRUE(state.Running());
  RunSeconds(2.0);
  EXPECT_EQ(count, 1);
  // The wait can end only on a frame, so it may be up to one frame late; the next check rules out
  // ending early.
  EXPECT_NEAR(at, 1.0, 1.0 / 60.0 + 1e-6);
  EXPECT_GE(at, 1.0);
  EXPECT_FALSE(state.Running());
}

TEST_F(CoroutineHandlerExtensionTest, WaitForSecondsStandsStillAtTimeScaleZero) {
  int count = 0;
  CoroutineHandlerExtension::WaitForSeconds(behaviour(), 0.5f).OnComplete([&] { ++count; });
  // Scaled after the wait has begun: two unscaled seconds pass while game time stands still. The
  // 0.6 s that follow are 36 frames, enough for the 30 that the wait needs.
  engine::Time::SetTimeScale(0.0f);
  RunSeconds(2.0);
  EXPECT_EQ(count, 0);
  engine::Time::SetTimeScale(1.0f);
  RunSeconds(0.6);
  EXPECT_EQ(count, 1);
}

TEST_F(CoroutineHandlerExtensionTest, OneShotWaitsCompleteAtTheirResumePoint) {
  // Started inside a frame's Update: the end-of-frame wait completes in that frame, the
  // physics-step wait after the next frame's physics step.
  int64_t endOfFrame = -1, fixed = -1, started = -1;
  bool fixedInStep = false;
  host->onUpdate = [&] {
    started = engine::Time::FrameCount();
    CoroutineHandlerExtension::WaitForEndOfFrame(behaviour()).OnComplete([&] {
      endOfFrame = engine::Time::FrameCount();
    });
    CoroutineHandlerExtension::WaitForFixedUpdate(behaviour()).OnComplete([&] {
      fixed = engine::Time::FrameCount();
      // Shows that the completion runs within the physics step itself, not merely in the same
      // frame.
      fixedInStep = engine::Time::InFixedTimeStep();
    });
  };
  Step();
  EXPECT_EQ(endOfFrame, started);
  EXPECT_EQ(fixed, -1);
  StepFrames(2, 30.0);  // a 1/30 s frame always holds a 0.02 s physics step
  EXPECT_EQ(fixed, started + 1);
  EXPECT_TRUE(fixedInStep);
}

TEST_F(CoroutineHandlerExtensionTest, WaitUntilWaitsWhileTheConditionHolds) {
  int evaluations = 0;
  int64_t finishedAt = -1;
  // The condition means "keep waiting": it is true for evaluations 1 to 3 and false on the fourth,
  // which ends the wait.
  CoroutineState state = CoroutineHandlerExtension::WaitUntil(behaviour(), [&] { return ++evaluations < 4; });
  state.OnComplete([&] { finishedAt = engine::Time::FrameCount(); });
  EXPECT_EQ(evaluations, 1);  // once inside the start call
  StepFrames(5);
  EXPECT_EQ(evaluations, 4);  // frames 1-3; false in frame 3
  EXPECT_EQ(finishedAt, 3);
  EXPECT_FALSE(state.Running());
}

TEST_F(CoroutineHandlerExtensionTest, WaitUntilFalseAtOnceIsFinishedWhenTheCallReturns) {
  int count = 0;
  CoroutineState state = CoroutineHandlerExtension::WaitUntil(behaviour(), [] { return false; });
  EXPECT_FALSE(state.Running());
  // A completion attached after the routine has finished is not called, neither now nor in later
  // frames, so the count stays 0.
  state.OnComplete([&] { ++count; });
  StepFrames(3);
  EXPECT_EQ(count, 0);
}

TEST_F(CoroutineHandlerExtensionTest, UpdateForSecondsAtSixtyFramesEndsWithElapsedExactlySec) {
  Step();  // a frame has run, so the delta read at the start is 1/60
  CoroutineHandlerExtension::UpdateForSeconds(behaviour(), 0.1f, Record());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0].delta, 1.0f / 60.0f);
  EXPECT_EQ(calls[0].elapsed, 0.0f);
  StepFrames(12);
  ASSERT_EQ(calls.size(), 7u);  // 0, then 1/60 ... 5/60, then 0.1 (six float sixtieths reach it)
  for (size_t i = 1; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(calls[i].delta, 1.0f / 60.0f);
    EXPECT_NEAR(calls[i].elapsed, static_cast<float>(i) / 60.0f, 1e-6f);
  }
  // Compared exactly: the last call must report the requested length itself, not a sum of float
  // deltas that only comes close.
  EXPECT_EQ(calls.back().elapsed, 0.1f);
  EXPECT_NEAR(SumOfDeltas(1), 0.1f, 1e-6f);
}

TEST_F(CoroutineHandlerExtensionTest, UpdateForSecondsDeltasAfterTheFirstAddUpToSecAtOddFrameTimes) {
  struct Case {
    const char* name;
    float sec;
    std::vector<double> frames;  // frame deltas, repeated
  };
  const Case cases[] = {
      {"sevenths", 1.0f, {1.0 / 7.0}},
      {"uneven", 0.5f, {0.013, 0.037, 0.0205}},
      {"one long frame past the end", 0.05f, {0.2}},
      {"frames longer than the cap", 2.0f, {0.5}},  // capped at 1/3 s
      {"thirteenths", 0.3f, {1.0 / 13.0, 1.0 / 61.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    CoroutineHandlerExtension::UpdateForSeconds(behaviour(), c.sec, Record());
    // The deltas are taken in turn and repeated, so "uneven" runs 0.013, 0.037, 0.0205, 0.013 and
    // so on. 200 frames outlast the slowest case, which needs a little over 20.
    for (int i = 0; i < 200; ++i) Step(c.frames[i % c.frames.size()]);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back().elapsed, c.sec);
    // Looks only at the calls between the first and the last. The "one long frame" case has none:
    // its single 0.2 s frame goes straight to the end, with the delta cut to 0.05.
    for (size_t i = 1; i + 1 < calls.size(); ++i) {
      EXPECT_LT(calls[i].elapsed, c.sec);
      EXPECT_GT(calls[i].elapsed, calls[i - 1].elapsed);
    }
    // Rules out a closing call that adds no time after the length has already been reached.
    EXPECT_GT(calls.back().delta, 0.0f);
    // The tolerance grows with the length, since longer runs add up larger floats: 5e-6 for 2 s.
    EXPECT_NEAR(SumOfDeltas(1), c.sec, 2e-6f * c.sec + 1e-6f);
  }
}

TEST_F(CoroutineHandlerExtensionTest, UpdateForSecondsWithNoTimeCallsOnce) {
  // A negative length behaves like zero: the start call still happens, reports elapsed 0 and not
  // the negative value, and no frame adds another.
  for (float sec : {0.0f, -1.0f}) {
    SCOPED_TRACE(sec);
    calls.clear();
    CoroutineState state = CoroutineHandlerExtension::UpdateForSeconds(behaviour(), sec, Record());
    StepFrames(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].elapsed, 0.0f);
    EXPECT_FALSE(state.Running());
  }
}

TEST_F(CoroutineHandlerExtensionTest, FixedUpdateForSecondsStartsAfterOneStepAndItsDeltasAddUpToSec) {
  struct Case {
    const char* name;
    float sec;
    std::vector<Call> expected;  // at the default 0.02 s physics step
  };
  // The last delta is cut to what remains: 0.05 s is two steps of 0.02 and one of 0.01. Two whole
  // steps end without a third, empty call, and even a zero length waits for a physics step before
  // its one call.
  const Case cases[] = {
      {"shorter than a step", 0.01f, {{0.01f, 0.01f}}},
      {"two and a half steps", 0.05f, {{0.02f, 0.02f}, {0.02f, 0.04f}, {0.01f, 0.05f}}},
      {"two whole steps", 0.04f, {{0.02f, 0.02f}, {0.02f, 0.04f}}},
      {"no time", 0.0f, {{0.0f, 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    CoroutineHandlerExtension::FixedUpdateForSeconds(behaviour(), c.sec, Record());
    EXPECT_TRUE(calls.empty());  // nothing before the first physics step
    StepFrames(10, 50.0);        // one physics step per frame
    ASSERT_EQ(calls.size(), c.expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(calls[i].delta, c.expected[i].delta, 1e-6f);
      EXPECT_NEAR(calls[i].elapsed, c.expected[i].elapsed, 1e-6f);
    }
    EXPECT_EQ(calls.back().elapsed, c.sec);
    // Summed from the first call, because here, unlike in UpdateForSeconds, that call comes after
    // a physics step and its delta counts towards the length.
    EXPECT_NEAR(SumOfDeltas(0), c.sec, 1e-6f);
  }
}

TEST_F(CoroutineHandlerExtensionTest, TimedLoopsCanBeStoppedAndDieWithTheirHost) {
  CoroutineState state = CoroutineHandlerExtension::UpdateForSeconds(behaviour(), 10.0f, Record());
  StepFrames(3);
  state.Stop();
  StepFrames(3);
  EXPECT_EQ(calls.size(), 4u);  // the start call and three frames

  calls.clear();
  CoroutineState fixed = CoroutineHandlerExtension::FixedUpdateForSeconds(behaviour(), 10.0f, Record());
  StepFrames(3, 50.0);
  engine::Destroy(&host->gameObject());
  Step(1.0 / 50.0);  // destroyed at the end of this frame
  // Counted after the frame that destroys the host, since the loop may still run during it; from
  // here on the number must not change.
  const size_t atDestroy = calls.size();
  // Makes sure the loop really was running before the host went, or the unchanged count below
  // would prove nothing.
  EXPECT_GE(atDestroy, 2u);
  StepFrames(3, 50.0);
  EXPECT_EQ(calls.size(), atDestroy);
  EXPECT_FALSE(fixed.Running());
}

}  // namespace
