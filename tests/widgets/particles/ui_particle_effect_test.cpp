/*
 * Checks when a particle effect lets the emitters below it run: quiet until played, on after a
 * delay, off after a duration or at a stop. Build makes the effect with its emitters, and the
 * tests then call Play and Stop and step the game clock. Timing is judged by the game time of the
 * first frame on which the emitters' state has changed, so results are exact to one frame.
 * Emission and live particles are looked at separately, since particles outlast the emission that
 * made them.
 */
#include "widgets/particles/ui_particle_effect.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/particle_system.h"
#include "tests/support/world_test.h"

namespace {

using engine::ParticleSystem;
using Orvane::UI::Widgets::UIParticleEffect;

constexpr double kFps = 60.0;
constexpr double kDt = 1.0 / kFps;

class UIParticleEffectTest : public engine::testing::WorldTest {
 protected:
  // An effect over two emitters (one nested deeper) and one emitter under an inactive child,
  // built as a template would be: every object exists before any of them wakes.
  UIParticleEffect& Build(float delay, float duration, bool playOnEnable = false) {
    engine::BuildScope scope(world());
    root = world().CreateObject("Confetti");
    effect = root->AddComponent<UIParticleEffect>();
    // These can be set after AddComponent because the build scope delays waking; playOnEnable in
    // particular has to be in place before the effect is first enabled.
    effect->playDelay = delay;
    effect->playDuration = duration;
    effect->playOnEnable = playOnEnable;
    left = AddEmitter("Left", root);
    right = AddEmitter("Right", world().CreateObject("Holder", root));
    engine::GameObject* hidden = world().CreateObject("Hidden", root);
    // Switched off before the emitter is added, so the spare emitter isn't active at any point of
    // the build.
    hidden->SetActive(false);
    spare = AddEmitter("Spare", hidden);
    return *effect;
  }
  ParticleSystem* AddEmitter(const char* name, engine::GameObject* parent) {
    auto* p = world().CreateObject(name, parent)->AddComponent<ParticleSystem>();
    p->rateOverTime = 60.0f;
    p->startLifetime = 1.0f;
    return p;
  }
  // Emitting and Silent aren't opposites: with one emitter on and one off, both are false. The
  // spare emitter is left out of both.
  bool Emitting() const { return left->isEmitting() && right->isEmitting(); }
  bool Silent() const { return !left->isEmitting() && !right->isEmitting(); }
  // Steps frames until the emitters' state differs from `emitting`; the game time then, if any.
  std::optional<double> TimeOfChange(bool emitting, double maxSeconds) {
    // The limit is turned into a number of frames, so an effect that doesn't change gives an empty
    // result and not an endless loop.
    for (int i = 0; i < static_cast<int>(maxSeconds * kFps); ++i) {
      Step(kDt);
      if (Emitting() != emitting) return engine::Time::GameTime();
    }
    return std::nullopt;
  }

  engine::GameObject* root = nullptr;
  UIParticleEffect* effect = nullptr;
  ParticleSystem *left = nullptr, *right = nullptr, *spare = nullptr;
};

TEST_F(UIParticleEffectTest, CollectsActiveEmittersAndKeepsThemQuietUntilPlayed) {
  Build(0.0f, -1.0f);
  EXPECT_EQ(effect->ParticleSystems().size(), 2u);  // not the one under the inactive child
  RunSeconds(1.0);
  EXPECT_TRUE(Silent());
  EXPECT_EQ(left->particleCount(), 0);
  EXPECT_FALSE(effect->IsPlayActive());
}

TEST_F(UIParticleEffectTest, EmitsAfterTheDelayForTheDuration) {
  Build(0.5f, 2.0f);
  Step(kDt);
  const double start = engine::Time::GameTime();
  effect->Play();

  const auto on = TimeOfChange(false, 1.0);
  ASSERT_TRUE(on.has_value());
  // Together these two lines say that emission starts on the first frame at or after 0.5 seconds:
  // not earlier, and one frame before it the delay had not yet passed. The 1e-9 allows for
  // rounding in the summed 1/60 steps.
  EXPECT_GE(*on - start, 0.5 - 1e-9);
  EXPECT_LT(*on - start - kDt, 0.5);
  EXPECT_TRUE(effect->IsParticleEmitting());

  const auto off = TimeOfChange(true, 3.0);
  ASSERT_TRUE(off.has_value());
  // The duration counts from the end of the delay: 0.5 + 2.0 = 2.5 seconds after Play.
  EXPECT_GE(*off - start, 2.5 - 1e-9);
  EXPECT_LT(*off - start - kDt, 2.5);
  EXPECT_FALSE(effect->IsPlayActive());
  EXPECT_GT(left->particleCount(), 0) << "live particles finish their life";
  EXPECT_FALSE(spare->isEmitting());
}

TEST_F(UIParticleEffectTest, DefaultDurationEmitsUntilStopped) {
  Build(0.0f, -1.0f);
  effect->Play();
  Step(kDt);
  EXPECT_TRUE(Emitting());
  RunSeconds(10.0);
  EXPECT_TRUE(Emitting());
  effect->Stop();
  // Checked without a step in between, so Stop has to silence the emitters at once.
  EXPECT_TRUE(Silent());
  EXPECT_FALSE(effect->IsPlayActive());
}

TEST_F(UIParticleEffectTest, StopDuringTheDelayPreventsEmission) {
  Build(0.5f, 2.0f);
  effect->Play();
  RunSeconds(0.25);
  effect->Stop();
  // Runs to 3.25 seconds after Play. Had the stop been ignored, emission would have ended at 2.5,
  // but particles with a life of one second would still be there to count.
  RunSeconds(3.0);
  EXPECT_TRUE(Silent());
  EXPECT_EQ(left->particleCount(), 0);
}

TEST_F(UIParticleEffectTest, PlayAgainRestartsTheClockWithoutStoppingEmitters) {
  Build(0.5f, 1.0f);
  effect->Play();
  RunSeconds(1.0);
  ASSERT_TRUE(Emitting());
  // The emitters have been on for about half a second here. The new delay must not silence them.
  effect->Play();
  Step(kDt);
  EXPECT_TRUE(Emitting()) << "a restart keeps running emitters on";
  // The old clock would have ended at 1.5 s; the new one runs until 1.5 s after the restart.
  RunSeconds(1.2);
  EXPECT_TRUE(Emitting());
  // This brings the time since the restart to about 1.7 seconds, past the new end at 0.5 + 1.0 =
  // 1.5.
  RunSeconds(0.5);
  EXPECT_TRUE(Silent());
}

TEST_F(UIParticleEffectTest, ShowingPlaysOrStopsByTheSetting) {
  struct Case {
    const char* name;
    bool playOnEnable;
    bool emitsAfterShow;
  };
  const Case cases[] = {{"play on enable", true, true}, {"stop on enable", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(0.0f, -1.0f, c.playOnEnable);
    Step(kDt);
    EXPECT_EQ(Emitting(), c.playOnEnable) << "created while shown";
    // Starts the emitters in both cases, so that in the second one showing the object again has
    // something to stop.
    effect->Play();
    Step(kDt);
    root->SetActive(false);
    root->SetActive(true);
    Step(kDt);
    EXPECT_EQ(Emitting(), c.emitsAfterShow);
    // Removes this case's objects before the next Build makes its own in the same world.
    engine::DestroyImmediate(root);
  }
}

}  // namespace
