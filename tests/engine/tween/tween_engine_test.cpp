/*
 * Checks single tweens and the engine that runs them: timing, easing, loops, callbacks, killing,
 * dead targets and slot reuse. Tests start tweens through Tweens, usually on a local float or a
 * fresh Transform, advance the world in fixed frames and compare the result with a value worked
 * out by hand. A tween runs on even when its returned handle is dropped; the handle serves to
 * configure, query or kill it. Locals captured by a setter or callback must therefore live as long
 * as the tween can still run.
 */
#include "engine/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/tween/tweens.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// Frames of 1/8 s: every time below is exact in binary.
constexpr double kDt = 0.125;

class TweenEngineTest : public testing::WorldTest {
 protected:
  // Sets linear easing explicitly, because the default is a curve and would spoil the simple
  // fractions the tests expect.
  Tween FloatTo(float& v, float to, float duration) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration).SetEase(Ease::Linear);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step(kDt);
  }
  Transform& NewTransform(const char* name = "t") { return world().CreateObject(name)->transform(); }
};

TEST_F(TweenEngineTest, ValueTweenReachesItsEndAtItsDurationAndCompletesOnce) {
  float v = 0.0f;
  int completed = 0, killed = 0;
  Tween t = FloatTo(v, 10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Frames(4);
  EXPECT_FLOAT_EQ(v, 5.0f);
  EXPECT_TRUE(t.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(v, 10.0f);
  EXPECT_EQ(completed, 1);
  // OnKill runs on a natural end as well, not just after an explicit Kill.
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t.IsActive());
  Frames(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenEngineTest, StartValueIsReadWhenTheDelayIsOver) {
  float v = 0.0f;
  FloatTo(v, 10.0f, 1.0f).SetDelay(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(v, 0.0f);
  v = 4.0f;  // moved by someone else before the tween starts
  // The delay of 0.5 s ends with this fourth frame, so the tween starts from the 4 written
  // meanwhile.
  Frames(2);
  EXPECT_FLOAT_EQ(v, 4.0f);
  Frames(4);
  // Half of the remaining way: 4 + (10 - 4) * 0.5.
  EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(TweenEngineTest, DefaultEaseIsOutQuadAndASetting) {
  float a = 0.0f, b = 0.0f;
  EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
  Tweens::To([&a] { return a; }, [&a](float x) { a = x; }, 1.0f, 1.0f);
  // Changing the default affects tweens created afterwards; the one on a keeps OutQuad. Halfway,
  // OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.25.
  Tweens::SetDefaultEase(Ease::InQuad);
  Tweens::To([&b] { return b; }, [&b](float x) { b = x; }, 1.0f, 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenEngineTest, EaseByNameAndAnUnknownNameKeepsTheEase) {
  float v = 0.0f;
  FloatTo(v, 1.0f, 1.0f).SetEase("InCubic").SetEase("Wobbly");
  Frames(4);
  // Still InCubic, 0.5 cubed: the unknown name was logged and otherwise ignored.
  EXPECT_FLOAT_EQ(v, 0.125f);
  ASSERT_FALSE(harness.log().entries.empty());
  EXPECT_EQ(harness.log().entries.back().text, "Tween::SetEase(): unknown ease 'Wobbly'");
}

TEST_F(TweenEngineTest, RealTimeDelayedCallFiresAtTimeScaleZeroWhileScaledOnesFreeze) {
  Time::SetTimeScale(0.0f);
  float v = 0.0f;
  bool real = false, scaled = false;
  FloatTo(v, 1.0f, 0.25f);
  // Delayed calls count real time unless told otherwise, whereas value tweens follow the time
  // scale by default.
  Tweens::DelayedCall(0.5f, [&] { real = true; });
  Tweens::DelayedCall(
      0.5f, [&] { scaled = true; }, /*realTime=*/false);
  // Three frames are 0.375 s, short of the 0.5 s delay; the fourth reaches it exactly.
  Frames(3);
  EXPECT_FALSE(real);
  Frames(1);
  EXPECT_TRUE(real);
  Frames(10);
  EXPECT_FALSE(scaled);
  EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(TweenEngineTest, RealTimeTweenRunsAtFullSpeedUnderSlowMotion) {
  Time::SetTimeScale(0.5f);
  float real = 0.0f, scaled = 0.0f;
  FloatTo(real, 1.0f, 1.0f).SetRealTime();
  FloatTo(scaled, 1.0f, 1.0f);
  // Half a second of real time, which at scale 0.5 is a quarter of a second for the scaled tween.
  Frames(4);
  EXPECT_FLOAT_EQ(real, 0.5f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenEngineTest, KillDoesNotCompleteUnlessAsked) {
  float a = 0.0f, b = 0.0f;
  int aDone = 0, aKilled = 0, bDone = 0, bKilled = 0;
  Tween ta = FloatTo(a, 1.0f, 1.0f).OnComplete([&] { ++aDone; }).OnKill([&] { ++aKilled; });
  Tween tb = FloatTo(b, 1.0f, 1.0f).OnComplete([&] { ++bDone; }).OnKill([&] { ++bKilled; });
  Frames(2);
  ta.Kill();
  // Completing jumps to the end value and runs OnComplete as well as OnKill. The plain Kill above
  // leaves the value where it was, at 0.25, and runs OnKill alone.
  tb.Kill(/*complete=*/true);
  Frames(4);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(aKilled, 1);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(bKilled, 1);
}

TEST_F(TweenEngineTest, PendingDelayedCallKilledNeverFiresAndItsHandleStaysHarmless) {
  int fired = 0;
  Tween call = Tweens::DelayedCall(0.25f, [&] { ++fired; });
  call.Kill();
  Frames(4);
  EXPECT_EQ(fired, 0);
  Tween done = Tweens::DelayedCall(0.125f, [&] { ++fired; });
  Frames(2);
  EXPECT_EQ(fired, 1);
  float v = 0.0f;
  Tween reuser = FloatTo(v, 1.0f, 1.0f);
  // Both handles name the same slot now, so the index alone cannot tell them apart; the old handle
  // has to be recognised as stale.
  EXPECT_EQ(reuser.index(), done.index()) << "the slot is reused";
  done.Kill();
  // Calls on a stale handle must do nothing, or they would alter the tween that took over the
  // slot.
  done.SetLoops(5);
  EXPECT_FALSE(done.IsActive());
  EXPECT_TRUE(reuser.IsActive());
}

TEST_F(TweenEngineTest, KillByTargetKillsOnlyThatTargetsTweens) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  Tween a1 = Tweens::MoveLocal(a, {1, 0, 0}, 1.0f);
  Tween a2 = Tweens::Scale(a, 2.0f, 1.0f);
  float v = 0.0f;
  // A value tween knows nothing of a; SetTarget is what puts it among the tweens that Kill(a)
  // finds.
  Tween a3 = FloatTo(v, 1.0f, 1.0f).SetTarget(a);
  Tween b1 = Tweens::MoveLocal(b, {1, 0, 0}, 1.0f);
  EXPECT_EQ(Tweens::Kill(a), 3);
  EXPECT_FALSE(a1.IsActive() || a2.IsActive() || a3.IsActive());
  EXPECT_TRUE(b1.IsActive());
  EXPECT_EQ(Tweens::Kill(a), 0);
  Frames(8);
  // Killed before the first frame, so nothing was ever applied to a.
  EXPECT_EQ(a.localPosition(), Vectors::zero);
  EXPECT_FLOAT_EQ(b.localPosition().x, 1.0f);
}

// A tween that ends leaves its target's list; whichever place it had there, a later kill by
// target still reaches every other tween of the target.
TEST_F(TweenEngineTest, KillByTargetAfterOneOfItsTweensEndedGetsAllTheOthers) {
  for (int ending = 0; ending < 3; ++ending) {
    SCOPED_TRACE(ending);
    Transform& t = NewTransform();
    // The setters refer to this array, which goes away at the end of each pass, so no tween of one
    // pass may still run in the next.
    float v[3] = {0.0f, 0.0f, 0.0f};
    Tween tweens[3];
    // One tween lasts 0.25 s and the other two 1 s, so three frames end just the chosen one. Its
    // place in the creation order changes with each pass.
    for (int i = 0; i < 3; ++i) tweens[i] = FloatTo(v[i], 1.0f, i == ending ? 0.25f : 1.0f).SetTarget(t);
    Frames(3);
    ASSERT_FALSE(tweens[ending].IsActive());
    EXPECT_EQ(Tweens::Kill(t), 2);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tweens[i].IsActive()) << i;
    // Exact comparison works because a killed tween no longer writes its value.
    const float before[3] = {v[0], v[1], v[2]};
    Frames(8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], before[i]) << i << " still moves";
  }
}

TEST_F(TweenEngineTest, DestroyedTargetTakesItsTweensWithItUnapplied) {
  Transform& t = NewTransform();
  int killed = 0, completed = 0;
  Tween move = Tweens::Move(t, {5, 0, 0}, 1.0f).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
  Frames(2);
  Destroy(&t.gameObject());
  Frames(8);  // the object is freed at the end of the first of these frames
  // With its target gone the tween is killed, not completed: OnKill runs and OnComplete does not.
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenEngineTest, CallbackDestroyingAnotherTweensTargetMidStep) {
  Transform& victim = NewTransform("victim");
  float v = 0.0f;
  // Lasts a single frame, so the callback destroys the victim while the engine is stepping its
  // tweens, and the move created below is left without a target.
  FloatTo(v, 1.0f, 0.125f).OnComplete([&] { DestroyImmediate(&victim.gameObject()); });
  Tween later = Tweens::MoveLocal(victim, {1, 1, 1}, 1.0f);
  Frames(3);
  EXPECT_FALSE(later.IsActive());
  // Counts both tweens: the finished one and the one whose target vanished have left the engine.
  EXPECT_EQ(world().GetSystem<TweenEngine>()->ActiveCount(), 0u);
}

// frames is the number of 1/8 s frames to run and value is what the float should then hold. A
// loops value of -1 repeats without end.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  int frames;
  float value;
  bool active;
};

TEST_F(TweenEngineTest, LoopsRestartGoBackAndForthOrAccumulate) {
  // One loop takes 8 frames from 0 to 10. Yoyo at frame 10 is 0.25 s into the way back: 10 - 2.5 =
  // 7.5. Incremental at frame 20 has two full changes and a half: 25. The endless case at frame 82
  // is 2 frames into its eleventh loop: 2.5.
  const LoopCase cases[] = {
      {"restart mid second loop", LoopType::Restart, 3, 12, 5.0f, true},
      {"restart ends at the end", LoopType::Restart, 3, 24, 10.0f, false},
      {"yoyo comes back", LoopType::Yoyo, 2, 10, 7.5f, true},
      {"yoyo of two ends at the start", LoopType::Yoyo, 2, 16, 0.0f, false},
      {"incremental goes on", LoopType::Incremental, 3, 20, 25.0f, true},
      {"incremental ends at three changes", LoopType::Incremental, 3, 24, 30.0f, false},
      {"for ever", LoopType::Restart, -1, 82, 2.5f, true},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.0f;
    Tween t = FloatTo(v, 10.0f, 1.0f).SetLoops(c.loops, c.type);
    Frames(c.frames);
    EXPECT_NEAR(v, c.value, 1e-4);
    EXPECT_EQ(t.IsActive(), c.active);
    // Needed for the cases still running, since v disappears at the end of the pass and the setter
    // refers to it.
    t.Kill();
  }
}

TEST_F(TweenEngineTest, LocalEulerTweenMixesTheAnglesWhileShortestTurnsTheShortWay) {
  Transform& euler = NewTransform("euler");
  Transform& shortest = NewTransform("shortest");
  // Mixing the angles goes the long way up from 0 to 270 and is at 135 halfway. The default mode
  // turns 90 degrees backwards instead, so halfway it is at -45, read back as 315.
  Tweens::RotateLocal(euler, {0, 270, 0}, 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
  Tweens::RotateLocal(shortest, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_NEAR(euler.localEulerAngles().y, 135.0f, 1e-3);
  EXPECT_NEAR(shortest.localEulerAngles().y, 315.0f, 1e-2);
}

TEST_F(TweenEngineTest, HeadTurnFromItsCurrentAnglesWithoutWrapping) {
  Transform& head = NewTransform("head");
  head.SetLocalEulerAngles({0, 178, 0});
  Tweens::RotateLocal(head, {0, 1, 0}, 0.5f, RotateMode::Euler).SetEase(Ease::Linear);
  Frames(2);
  // Halfway from 178 down to 1: 178 - 177 / 2 = 89.5.
  EXPECT_NEAR(head.localEulerAngles().y, 89.5f, 1e-3);
  Frames(2);
  EXPECT_FLOAT_EQ(head.localEulerAngles().y, 1.0f);
}

TEST_F(TweenEngineTest, PerAxisMoveLeavesTheOtherAxesToOthers) {
  Transform& t = NewTransform();
  Tweens::MoveLocalY(t, 8.0f, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  // Writes x in mid-tween and hands y back unchanged; a tween that wrote the whole vector would
  // reset x on the next frame.
  t.SetLocalPosition({3, t.localPosition().y, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(t.localPosition().y, 4.0f);
}

TEST_F(TweenEngineTest, LookAtTurnsForwardTowardsThePoint) {
  Transform& t = NewTransform();
  t.SetPosition({0, 0, 0});
  Tweens::LookAt(t, {3, 0, 0}, 0.5f);
  // Four frames cover the full 0.5 s, so just the end direction is checked and the ease does not
  // matter.
  Frames(4);
  EXPECT_NEAR(t.forward().x, 1.0f, 1e-5);
  EXPECT_NEAR(t.forward().z, 0.0f, 1e-5);
}

TEST_F(TweenEngineTest, PunchRotationFollowsTheDocumentedCurveAndEndsAtTheStart) {
  Transform& t = NewTransform();
  t.SetLocalEulerAngles({0, 0, 10});
  const int vibrato = 2;  // one oscillation per half second of a 1 s punch
  Tweens::PunchRotation(t, {0, 0, 30}, 1.0f, vibrato, 0.5f);
  for (int frame = 1; frame <= 8; ++frame) {
    Step(kDt);
    const float p = static_cast<float>(frame * kDt);
    // A sine under a falling line, with the backward swings halved by the 0.5 passed above. Frame
    // 1 has p = 0.125 and sine 1: 10 + 30 * 0.875 = 36.25. Frame 3 has p = 0.375 and sine -1,
    // halved: 10 - 9.375 = 0.625. The angle thus stays above 0 and is not read back near 360.
    float w = std::sin(2.0f * kPi * vibrato * p);
    if (w < 0.0f) w *= 0.5f;
    SCOPED_TRACE(frame);
    EXPECT_NEAR(t.localEulerAngles().z, 10.0f + 30.0f * (1.0f - p) * w, 1e-3);
  }
  EXPECT_FLOAT_EQ(t.localEulerAngles().z, 10.0f);
}

// Reserved chunks and chunks grown later hold slots alike: calls fire in creation order and a
// target killed among them loses only its own.
TEST_F(TweenEngineTest, ReservedRoomChangesNothingTweensSeeEvenPastIt) {
  TweenEngine& engine = *TweenEngine::Current();
  engine.Reserve(300);  // two chunks
  EXPECT_EQ(engine.ActiveCount(), 0u);
  Transform& target = NewTransform("target");  // an object made after the room
  const int count = 700;
  std::vector<int> fired;
  for (int i = 0; i < count; ++i) {
    // The delay is shorter than a frame, so the calls come due together and their order can come
    // from creation alone. The index is captured by value because it changes while the calls wait.
    Tween call = Tweens::DelayedCall(0.01f, [&fired, i] { fired.push_back(i); });
    if (i % 100 == 7) call.SetTarget(&target.gameObject());
  }
  EXPECT_EQ(engine.ActiveCount(), static_cast<size_t>(count));
  // Indices 7, 107 and so on up to 607 make seven calls.
  EXPECT_EQ(Tweens::Kill(&target.gameObject()), 7);
  Frames(3);
  std::vector<int> expected;
  for (int i = 0; i < count; ++i)
    if (i % 100 != 7) expected.push_back(i);
  // The 693 remaining indices in rising order; a skipped, repeated or swapped call would break the
  // equality.
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(engine.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
