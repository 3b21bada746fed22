/*
 * Checks how a Sequence arranges tweens, intervals and callbacks on one timeline and how it plays,
 * loops, nests and is killed. Each test builds a sequence over plain floats, advances the world in
 * frames of 1/8 s and compares the floats with values worked out from the time reached. Building
 * has to be finished before the first frame, since a playing sequence refuses further steps. Start
 * values, by contrast, are read when a step is reached, so several tests set their floats after
 * creating the sequence.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

constexpr double kDt = 0.125;  // exact frames

class SequenceTest : public testing::WorldTest {
 protected:
  // The getter and setter hold a reference to v, so v must outlive the tween. Linear easing makes
  // each expected value a plain fraction of the elapsed time.
  Tween FloatTo(float& v, float to, float duration) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration).SetEase(Ease::Linear);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kDt);
  }
  float a = 0, b = 0, c = 0, d = 0;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackLayOutOneTimeline) {
  std::vector<float> calledAt;
  float now = 0.0f;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(a, 1, 1.0f))                          // 0 .. 1
      .Join(FloatTo(b, 1, 0.5f))                         // 0 .. 0.5, with a
      .AppendInterval(0.5f)                              // 1 .. 1.5
      .AppendCallback([&] { calledAt.push_back(now); })  // at 1.5
      .Insert(0.25f, FloatTo(c, 1, 0.5f))                // 0.25 .. 0.75
      .Append(FloatTo(d, 1, 0.5f));                      // 1.5 .. 2
  // The appended parts give 1 + 0.5 + 0.5; the joined and inserted tweens end at 0.5 and 0.75 and
  // add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  int completed = 0;
  s.OnComplete([&] { ++completed; });
  struct Expect {
    int frame;
    float a, b, c, d;
  };
  // Rows must be in rising frame order, because the loop below only steps forward. Frame 4 is 0.5
  // s: c began at 0.25 and is halfway. Frame 14 is 1.75 s: d began at 1.5 and is halfway.
  const Expect expected[] = {
      {1, 0.125f, 0.25f, 0.0f, 0.0f}, {4, 0.5f, 1.0f, 0.5f, 0.0f},  {8, 1.0f, 1.0f, 1.0f, 0.0f},
      {14, 1.0f, 1.0f, 1.0f, 0.5f},   {16, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  int frame = 0;
  for (const Expect& e : expected) {
    while (frame < e.frame) {
      ++frame;
      // Set before the step so that the callback, which runs inside it, records the time of its
      // own frame.
      now = static_cast<float>(frame * kDt);
      Step(kDt);
    }
    SCOPED_TRACE(frame);
    EXPECT_FLOAT_EQ(a, e.a);
    EXPECT_FLOAT_EQ(b, e.b);
    EXPECT_FLOAT_EQ(c, e.c);
    EXPECT_FLOAT_EQ(d, e.d);
  }
  EXPECT_EQ(calledAt, (std::vector<float>{1.5f}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, StepsReadTheirStartValuesWhenReachedSoOverlapsChain) {
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(a, 10, 0.5f)).Append(FloatTo(a, 0, 0.5f));
  Frames(2);
  EXPECT_FLOAT_EQ(a, 5.0f);
  // Five frames are 0.625 s, a quarter of the way through the second step: 10 - 10 * 0.25 = 7.5.
  // Had that step read its start when it was created, it would run from 0 to 0.
  Frames(3);
  EXPECT_FLOAT_EQ(a, 7.5f) << "the second step starts from the first one's end";
}

TEST_F(SequenceTest, RestartLoopsPutEveryStepBackToItsStartValues) {
  Sequence s = Tweens::NewSequence();
  // Assigned before the first frame, so 2 is the start value the first step reads.
  a = 2.0f;
  s.Append(FloatTo(a, 10, 1.0f)).Append(FloatTo(b, 4, 1.0f)).SetLoops(3);
  Frames(15);  // near the end of the first loop
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 3.5f);
  // Now 2.125 s, 0.125 s into the second loop: a is 2 + 8 * 0.125 = 3.
  Frames(2);
  EXPECT_FLOAT_EQ(a, 3.0f) << "restarted from 2, not from 10";
  EXPECT_FLOAT_EQ(b, 0.0f) << "the later step is back at its start too";
}

TEST_F(SequenceTest, OverlappingStepsOnOnePropertyRestoreTheEarliestStart) {
  // Up and back down as the emoji does: at every loop start the value is the first start.
  a = 0.0f;
  Sequence s = Tweens::NewSequence();
  // The appended parts make a loop of 0.5 + 1 + 0.5 = 2 s, or 16 frames. The steps on b fill 0.5
  // to 1 and 1 to 1.5, back to back.
  s.Append(FloatTo(a, 100, 0.5f).SetEase(Ease::InOutQuad))
      .AppendInterval(1.0f)
      .Append(FloatTo(a, 0, 0.5f).SetEase(Ease::InOutQuad))
      .Insert(0.5f, FloatTo(b, 1.3f, 0.5f))
      .Insert(1.0f, FloatTo(b, 1.0f, 0.5f))
      .SetLoops(-1);
  b = 1.0f;
  for (int loop = 1; loop <= 3; ++loop) {
    Frames(8);
    SCOPED_TRACE(loop);
    EXPECT_FLOAT_EQ(a, 100.0f);  // 1.0 s into the loop
    EXPECT_FLOAT_EQ(b, 1.3f);
    Frames(8);
    // At the loop boundary the end value of both floats equals their start value, so the checks
    // hold on either side of it.
    EXPECT_NEAR(a, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(b, 1.0f);
  }
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackwards) {
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(a, 1, 0.5f)).Append(FloatTo(b, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
  // At 1.25 s the timeline has run back from 1 to 0.75, halfway through the step on b, while a is
  // still at its end.
  Frames(10);  // 0.25 s into the backward loop
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Frames(4);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequenceRunsOnTheOuterTimelineAndRewindsWithIt) {
  Sequence inner = Tweens::NewSequence();
  inner.Append(FloatTo(a, 1, 1.0f)).Append(FloatTo(b, 1, 1.0f));
  Sequence outer = Tweens::NewSequence();
  // The inner sequence lasts 2 s and fills 0.5 to 2.5 of the outer one. Join starts c together
  // with it, not after it.
  outer.AppendInterval(0.5f).Append(inner).Join(FloatTo(c, 1, 0.5f)).SetLoops(2);
  EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
  EXPECT_FLOAT_EQ(outer.Duration(/*withLoops=*/true), 5.0f);
  Frames(8);  // 1.0 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(c, 1.0f);
  // The inner timeline is at 1.5 s here, so its first step is done and its second halfway.
  Frames(8);  // 2.0 s
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Frames(8);  // 3.0 s: 0.5 s into the second loop
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_FLOAT_EQ(c, 0.0f);
  Frames(4);  // 3.5 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsStepsWithoutCompletingThem) {
  int stepDone = 0, seqDone = 0;
  Tween step = FloatTo(a, 1, 1.0f).OnComplete([&] { ++stepDone; });
  Sequence s = Tweens::NewSequence();
  s.Append(step).AppendCallback([&] { ++seqDone; }).OnComplete([&] { ++seqDone; });
  Frames(4);
  s.Kill();
  // The handle of a step goes dead together with the sequence that holds it.
  EXPECT_FALSE(step.IsActive());
  Frames(8);
  EXPECT_FLOAT_EQ(a, 0.5f);
  // Both counters only go up, so a zero sum means that neither moved.
  EXPECT_EQ(stepDone + seqDone, 0);
}

TEST_F(SequenceTest, KillWithCompletionRunsTheRestOfTheTimeline) {
  int called = 0, done = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(a, 1, 1.0f)).AppendCallback([&] { ++called; }).Append(FloatTo(b, 1, 1.0f));
  s.OnComplete([&] { ++done; });
  Frames(2);
  // At 0.25 s neither the callback nor the step on b has been reached, yet completing runs the one
  // and brings the other to its end value.
  s.Kill(/*complete=*/true);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, StepWhoseTargetDiesIsSkippedAndTheRestPlaysOn) {
  Transform& doomed = world().CreateObject("doomed")->transform();
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocal(doomed, {1, 0, 0}, 1.0f)).Join(FloatTo(a, 1, 1.0f));
  Frames(2);
  // From here on doomed refers to a destroyed object and must not be used; the sequence has to
  // skip the step that moves it.
  DestroyImmediate(&doomed.gameObject());
  // Eight frames in total, the full 1 s of the step on a: losing its neighbour neither shortens
  // nor stalls the timeline.
  Frames(6);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, StepsCannotBeAddedOnceTheSequencePlays) {
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(a, 1, 1.0f));
  Frames(1);
  // Refused with a log entry rather than an exception; the duration below stays at 1.
  s.Append(FloatTo(b, 1, 1.0f));
  ASSERT_FALSE(harness.log().entries.empty());
  EXPECT_EQ(harness.log().entries.back().text,
            "Sequence: steps can only be added before the sequence starts");
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

}  // namespace
}  // namespace engine
