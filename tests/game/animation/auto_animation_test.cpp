/*
 * Runs AutoAnimation on one object and compares its transform, frame by frame, with values worked
 * out by hand. Each test builds the component through Make, which fills in its fields before its
 * hooks run, and then steps the world. A frame poses the object at the time reached so far and
 * then advances that time, so the pose lags normalizedTime() by one step; many of the expected
 * numbers depend on this. The tests share the object pointer, which X() reads.
 */
#include "game/animation/auto_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "tests/support/world_test.h"

namespace {

using engine::AnimationCurve;
using engine::Vector3;

// 8 frames per second: every step is exact in binary.
constexpr double kFps = 8.0;

class AutoAnimationTest : public engine::testing::WorldTest {
 protected:
  // An AutoAnimation set up before its creation hooks run, as a template builds it.
  AutoAnimation& Make(const std::function<void(AutoAnimation&)>& setup,
                      engine::GameObject* parent = nullptr) {
    object = world().CreateObject("Animated", parent);
    // The hooks wait until this scope closes on return, after setup has run. Otherwise a startTime
    // chosen in setup would come too late for the enable hook that acts on it.
    engine::BuildScope scope(world());
    AutoAnimation* a = object->AddComponent<AutoAnimation>();
    setup(*a);
    return *a;
  }
  // x driven by a straight line from 0 to `to`.
  static void LineOnX(AutoAnimation& a, float to = 2.0f) {
    a.position.xEnabled = true;
    // Arguments are start time, start value, end time, end value. With to = 2, a frame of 1/8 s
    // moves x by 0.25.
    a.position.x = AnimationCurve::Linear(0, 0, 1, to);
  }
  float X() const { return object->transform().position().x; }
  void Frame() { Step(1.0 / kFps); }

  // The object of the latest Make. Tests that call Make in a loop destroy it at the end of each
  // round.
  engine::GameObject* object = nullptr;
};

TEST_F(AutoAnimationTest, DefaultStartWaitsForPlay) {
  AutoAnimation& a = Make([](AutoAnimation& a) { LineOnX(a); });
  // The line yields only 0 to 2, so a 5 that survives shows that nothing was evaluated.
  object->transform().SetPosition({5, 0, 0});
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(X(), 5.0f);
  EXPECT_FALSE(a.isEnabled);
  a.Play();  // evaluates at t = 0 at once
  EXPECT_EQ(X(), 0.0f);
  Frame();
  // Play has already shown t = 0, so the first frame after it shows t = 1/8, where x = 2 / 8. An
  // OnEnable start still shows 0 in its first frame.
  EXPECT_EQ(X(), 0.25f);
}

TEST_F(AutoAnimationTest, OnceEndsExactlyAtTheEndPoseAndStops) {
  AutoAnimation& a = Make([](AutoAnimation& a) {
    a.startTime = AutoAnimation::StartTime::OnEnable;
    LineOnX(a);
  });
  std::vector<float> xs;
  // Nine frames reach the end, since the first shows t = 0 and eight steps of 1/8 s follow; the
  // other three show that the end pose holds.
  for (int i = 0; i < 12; ++i) {
    Frame();
    xs.push_back(X());
  }
  // Each frame shows the time reached by the frame before; at 1 s it is at the end.
  const std::vector<float> expected = {0, 0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2, 2, 2};
  EXPECT_EQ(xs, expected);
  EXPECT_FALSE(a.isEnabled);
  object->transform().SetPosition({7, 0, 0});
  Frame();
  EXPECT_EQ(X(), 7.0f) << "a finished animation leaves the object alone";
}

TEST_F(AutoAnimationTest, BackAndForthClampsAtEachEndAndTurns) {
  AutoAnimation& a = Make([](AutoAnimation& a) {
    a.startTime = AutoAnimation::StartTime::OnEnable;
    a.pingpong = true;
    a.loop = true;  // back and forth wins
    // Each frame moves the time by 3/8, and with a line up to 8 x is 8t, so the expected values
    // are whole numbers: t = 3/8 gives 3.
    a.speed = 3.0f;
    LineOnX(a, 8.0f);
  });
  std::vector<float> xs;
  for (int i = 0; i < 12; ++i) {
    Frame();
    xs.push_back(X());
  }
  // t: 0, 3/8, 6/8, 9/8 -> 1 (turn), 5/8, 2/8, -1/8 -> 0 (turn), 3/8, ...
  const std::vector<float> expected = {0, 3, 6, 8, 5, 2, 0, 3, 6, 8, 5, 2};
  EXPECT_EQ(xs, expected);
  EXPECT_TRUE(a.isEnabled);
  // The sign of speed carries the direction. The twelve frames show three turns, at 8, 0 and 8, so
  // the animation is on its way down.
  EXPECT_LT(a.speed, 0.0f);
}

TEST_F(AutoAnimationTest, LoopsWrapAndAnAdditiveLoopAdvancesOneCurvePerRepetition) {
  struct Case {
    const char* name;
    bool additive;
    double fps;
  };
  // Steps of 1/60 s and 1/7 s have no exact binary form, unlike those of kFps, so the final checks
  // allow 1e-3.
  for (const Case& c :
       {Case{"plain", false, 60.0}, Case{"additive", true, 60.0}, Case{"additive at 7 fps", true, 7.0}}) {
    SCOPED_TRACE(c.name);
    AutoAnimation& a = Make([&](AutoAnimation& a) {
      a.startTime = AutoAnimation::StartTime::OnEnable;
      a.loop = true;
      a.additiveLoop = c.additive;
      // Makes the curve an offset from the start pose: the plain loop stays between 3 and 4, the
      // additive one climbs from 3.
      a.applyRootMotion = true;
      LineOnX(a, 1.0f);
      a.transform().SetPosition({3, 0, 0});  // the start pose
    });
    float lastX = X();
    // Gives 330 frames at 60 fps and 38 at 7 fps (38.5 cut down). Both end inside the sixth
    // repetition, well away from a wrap.
    for (int i = 0; i < static_cast<int>(c.fps * 5.5); ++i) {
      Step(1.0 / c.fps);
      if (!c.additive) {
        EXPECT_GE(X(), 3.0f);
        EXPECT_LE(X(), 4.0f);
      } else {
        EXPECT_GE(X(), lastX) << "an additive loop never jumps back";
      }
      lastX = X();
    }
    // The pose shows the time before the last step.
    const float shown = a.normalizedTime() - static_cast<float>(engine::Time::DeltaTime());
    if (c.additive) {
      // At 60 fps normalizedTime() ends near 0.5 and the pose shows 0.5 - 1/60 = 0.483, so x is
      // near 8.483; the plain loop ends near 3.483.
      EXPECT_NEAR(X(), 3.0f + 5.0f + shown, 1e-3f) << "five whole repetitions and the part shown";
    } else {
      EXPECT_NEAR(X(), 3.0f + shown, 1e-3f);
    }
    engine::DestroyImmediate(object);
  }
}

TEST_F(AutoAnimationTest, SpeedMultiplierScalesTimeAndZeroActsAsOne) {
  struct Case {
    float multiplier;
    float xAfterFiveFrames;  // after four steps of time
  };
  // Four steps of 1/8 s make t = 0.5 times the multiplier, and x is 2t: a multiplier of 2 reaches
  // the end at 2, and 0.5 gets to 0.5.
  for (const Case& c : {Case{0.0f, 1.0f}, Case{1.0f, 1.0f}, Case{2.0f, 2.0f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.multiplier);
    AutoAnimation& a = Make([&](AutoAnimation& a) {
      a.startTime = AutoAnimation::StartTime::OnEnable;
      a.speedMultiplier = c.multiplier;
      LineOnX(a);
    });
    // In the zero case the member itself has been replaced by the time Make returns.
    EXPECT_NE(a.speedMultiplier, 0.0f);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(X(), c.xAfterFiveFrames);
    engine::DestroyImmediate(object);
  }
}

TEST_F(AutoAnimationTest, OnlyTheAnimatedAxesAndChannelsChange) {
  AutoAnimation& a = Make([](AutoAnimation& a) {
    a.startTime = AutoAnimation::StartTime::OnEnable;
    a.position.y = AnimationCurve::Constant(0, 1, 9);  // a curve without its flag does nothing
    a.rotation.yEnabled = true;
    a.rotation.y = AnimationCurve::Constant(0, 1, 40);
    a.scale.zEnabled = true;
    a.scale.z = AnimationCurve::Constant(0, 1, 3);
  });
  // This pose differs from the curve values, so an axis written by mistake shows up.
  object->transform().SetPosition({1, 2, 3});
  object->transform().SetEulerAngles({10, 0, 20});
  object->transform().SetLocalScale({2, 2, 2});
  Frame();
  EXPECT_EQ(object->transform().position(), Vector3(1, 2, 3));
  // Only y is driven, yet the angles pass through a rotation and back, hence the tolerance on all
  // three.
  const Vector3 e = object->transform().eulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3f);
  EXPECT_NEAR(e.y, 40, 1e-3f);
  EXPECT_NEAR(e.z, 20, 1e-3f);
  EXPECT_EQ(object->transform().localScale(), Vector3(2, 2, 3));
  EXPECT_FALSE(a.position.IsActive());
}

TEST_F(AutoAnimationTest, RootMotionOffsetsPositionAndRotationAndScalesTheStartScale) {
  Make([](AutoAnimation& a) {
    a.startTime = AutoAnimation::StartTime::OnEnable;
    a.applyRootMotion = true;
    a.position.all = true;
    a.position.allAnim = AnimationCurve::Constant(0, 1, 1);
    a.rotation.xEnabled = true;
    a.rotation.x = AnimationCurve::Constant(0, 1, 90);
    a.scale.xEnabled = true;
    a.scale.x = AnimationCurve::Constant(0, 1, 2);
  });
  // The start pose is the one at creation (the builder's, before the first hooks).
  Frame();
  EXPECT_EQ(object->transform().position(), Vector3(1, 1, 1));
  // Turned about world x from the start (identity): forward becomes down.
  const Vector3 forward = object->transform().forward();
  EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
  // The start scale is multiplied, not added to: 1 * 2 = 2 on x, where adding would give 3. The
  // axes without a flag keep 1.
  EXPECT_EQ(object->transform().localScale(), Vector3(2, 1, 1));
}

TEST_F(AutoAnimationTest, AnAdditiveLocalTurnUnderATurnedParentGoesOnSmoothlyAcrossTheWrap) {
  engine::GameObject* parent = world().CreateObject("Parent");
  // With an unturned parent, local y and world y would be the same axis, and a mix-up of the two
  // would go unnoticed.
  parent->transform().SetEulerAngles({0, 0, 90});
  AutoAnimation& a = Make(
      [](AutoAnimation& a) {
        a.startTime = AutoAnimation::StartTime::OnEnable;
        a.loop = a.additiveLoop = a.applyRootMotion = true;
        a.rotation.local = true;
        a.rotation.yEnabled = true;
        a.rotation.y = AnimationCurve::Linear(0, 0, 1, 90);
      },
      parent);
  Frame();  // shows t = 0
  engine::Quaternion last = object->transform().localRotation();
  for (int i = 0; i < 30; ++i) {  // three wraps
    Frame();
    const engine::Quaternion now = object->transform().localRotation();
    // One repetition turns 90 degrees in 8 frames, so each frame adds 11.25, also at a wrap. A
    // plain loop would fall back there from 78.75 to 0.
    EXPECT_NEAR(engine::Angle(last, now), 90.0f / 8.0f, 0.01f) << "frame " << i;
    last = now;
  }
  EXPECT_GT(a.normalizedTime(), 0.0f);
}

TEST_F(AutoAnimationTest, DelayedStartWaitsRealTimeAndDiesWithDisableOrDestroy) {
  AutoAnimation& a = Make([](AutoAnimation& a) {
    a.startTime = AutoAnimation::StartTime::OnEnableDelayed;
    a.startDelay = 0.5f;
    LineOnX(a);
  });
  object->transform().SetPosition({5, 0, 0});
  engine::Time::SetTimeScale(0.0f);  // the delay runs on real time
  // Five frames are 0.625 s of real time, past the 0.5 s delay, while scaled time stands still.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(a.isEnabled);
  engine::Time::SetTimeScale(1.0f);
  Frame();
  EXPECT_EQ(X(), 0.0f) << "started from the beginning";

  // A disable before the delay is over cancels the start, a new enable holds still and waits again.
  object->SetActive(false);
  object->SetActive(true);
  object->transform().SetPosition({5, 0, 0});
  // One frame is 0.125 s, short of the delay, so the start is still pending when the next disable
  // comes.
  Frame();
  EXPECT_FALSE(a.isEnabled);
  object->SetActive(false);
  // Eight frames last a full second: a start that survived the disable would have fired and moved
  // x.
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_FALSE(a.isEnabled);
  EXPECT_EQ(X(), 5.0f);

  object->SetActive(true);
  engine::Destroy(object);
  // There is nothing left to compare: a and object no longer refer to anything live after these
  // frames.
  for (int i = 0; i < 8; ++i) Frame();  // the pending start died with the component
}

TEST_F(AutoAnimationTest, EnablingAgainRestartsAnOnEnableAnimation) {
  AutoAnimation& a = Make([](AutoAnimation& a) {
    a.startTime = AutoAnimation::StartTime::OnEnable;
    LineOnX(a);
  });
  // Twelve frames outlast the one-second curve, so the animation has finished and switched itself
  // off.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FALSE(a.isEnabled);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(a.isEnabled);
  // The enable itself rewinds the time, before any frame has run.
  EXPECT_EQ(a.normalizedTime(), 0.0f);
  Frame();
  EXPECT_EQ(X(), 0.0f);
}

}  // namespace
