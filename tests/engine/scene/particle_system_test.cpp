/*
 * Drives a particle system through simulated frames and checks emission, playback state, stopping,
 * child systems, and the position, colour and size of its particles. Make builds a looping system
 * that emits 30 particles at time 0 of each 2 s cycle and gives them 1 s to live; each test then
 * overrides the fields it cares about before stepping. The expected counts follow from rate,
 * burst, lifetime and elapsed time, so a changed default in Make shifts the numbers in several
 * tests.
 */
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::WorldTest {
 protected:
  // A system configured before it is enabled, as a template builds it.
  ParticleSystem* Make(GameObject* parent = nullptr, bool playOnAwake = true) {
    // The scope stays open until Make returns, so playOnAwake, the burst and the rest are already
    // set when the system comes alive.
    BuildScope scope(world());
    auto* p = world().CreateObject("effect", parent)->AddComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->rateOverTime = 0.0f;
    p->startLifetime = 1.0f;
    p->bursts = {{0.0f, 30}};
    p->duration = 2.0f;
    return p;
  }
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndTheParticlesDieAfterTheirLifetime) {
  ParticleSystem* p = Make();
  EXPECT_TRUE(p->isPlaying());
  Step(0.1);
  EXPECT_EQ(p->particleCount(), 30);
  // Nine more steps bring the burst to an age of 1.0 s, which equals its lifetime, so a particle
  // is gone on reaching that age and not one step later.
  for (int i = 0; i < 9; ++i) Step(0.1);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying()) << "a looping system keeps playing";
  for (int i = 0; i < 10; ++i) Step(0.1);  // the second cycle starts at 2 s
  EXPECT_EQ(p->particleCount(), 30);
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesLiveStopAndClearRemovesThem) {
  struct Case {
    const char* name;
    ParticleStopBehavior behavior;
    int countAfterStop;
  } cases[] = {{"stop emitting", ParticleStopBehavior::StopEmitting, 40},
               {"stop and clear", ParticleStopBehavior::StopEmittingAndClear, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* p = Make();
    // The system is already playing here; the new rate is picked up by the next step and adds 100
    // * 0.1 = 10 particles to the burst of 30.
    p->rateOverTime = 100.0f;
    Step(0.1);
    ASSERT_EQ(p->particleCount(), 40);  // the burst and 0.1 s at 100 a second
    p->Stop(true, c.behavior);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), c.countAfterStop);
    // The second argument is the frame rate: five frames at 10 a second add 0.5 s.
    StepFrames(5, 10.0);  // 0.6 s old
    EXPECT_EQ(p->particleCount(), c.countAfterStop) << "no new particles, the old ones still live";
    // Four more frames reach 1.0 s. The system counts as playing until its last particle dies,
    // even though it stopped emitting long before.
    StepFrames(4, 10.0);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
  }
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndANonLoopingSystemEndsAfterItsDuration) {
  ParticleSystem* p = Make(nullptr, false);
  p->bursts.clear();
  p->rateOverTime = 10.0f;
  p->looping = false;
  p->duration = 1.0f;
  p->startLifetime = 5.0f;
  p->stopAction = ParticleStopAction::Destroy;
  // The Ref is taken while the object exists and turns false once it is destroyed; p itself must
  // not be used after that point.
  Ref<GameObject> object = &p->gameObject();
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  // Emission ends at 1 s, so 10 a second yields 10 particles however long the run goes on. With a
  // 5 s life they are all still alive at 2.5 s, which keeps isPlaying true while isEmitting is
  // false.
  for (int i = 0; i < 50; ++i) Step(0.05);  // 2.5 s
  EXPECT_EQ(p->particleCount(), 10);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying());
  // This reaches 6.5 s. The last particle is emitted by 1 s and dies by 6 s, and only then does
  // the stop action run.
  RunSeconds(4.0);
  EXPECT_FALSE(object) << "the stop action destroyed the finished effect";
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
  ParticleSystem* parent = Make(nullptr, false);
  ParticleSystem* child = Make(&parent->gameObject(), false);
  // A count other than the parent's 30 shows that the child emits its own burst.
  child->bursts = {{0.0f, 5}};
  parent->Play();
  Step(0.1);
  EXPECT_EQ(child->particleCount(), 5);
  parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_TRUE(child->isStopped());
  // Passing false leaves children out, so the child keeps the stopped state it got from the Stop
  // above.
  parent->Play(false);
  EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndGravityPullsParticlesDown) {
  ParticleSystem* p = Make();
  p->SetMaxParticles(12);
  p->startSpeed = 0.0f;
  p->gravityModifier = 1.0f;
  p->shape = ParticleShape::Box;
  // An empty box and zero start speed leave gravity as the only source of velocity.
  p->shapeBoxSize = Vector3(0.0f);
  Step(0.1);
  ASSERT_EQ(p->particleCount(), 12);
  Step(0.1);
  // Particles take gravity in the step that emits them too, so two steps give 9.81 * 0.2 = 1.962
  // units a second downwards.
  for (const Particle& particle : p->particles()) EXPECT_NEAR(particle.velocity.y, -9.81f * 0.2f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  const auto run = [&](uint32_t seed) {
    // Seeding comes before Make, so every random draw of the new system falls after it.
    Random::InitState(seed);
    ParticleSystem* p = Make();
    p->startSpeed = {1.0f, 4.0f};
    p->shape = ParticleShape::Sphere;
    StepFrames(10);
    Vector3 sum(0.0f);
    for (const Particle& particle : p->particles()) sum += p->WorldPosition(particle);
    // The system is removed before the next run; left alive, it could keep drawing from the same
    // random sequence and upset the comparison.
    DestroyImmediate(&p->gameObject());
    return sum;
  };
  const Vector3 a = run(5), b = run(5), c = run(6);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, ColourFollowsTheLifetimeGradient) {
  ParticleSystem* p = Make();
  p->startColor = Color(1, 1, 1, 1);
  p->colorOverLifetime = true;
  p->colorOverLifetimeStart = Color(1, 0, 0, 1);
  p->colorOverLifetimeEnd = Color(0, 0, 1, 0);
  StepFrames(5, 10.0);  // age 0.5 of a 1 s life
  ASSERT_GT(p->particleCount(), 0);
  // Halfway through life the mix of start and end gives red 1 to 0, blue 0 to 1 and alpha 1 to 0,
  // each at 0.5.
  const Color c = p->particles().front().color;
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(c.b, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, SizeFollowsTheLifetimeCurveOfEachParticlesOwnStartSize) {
  ParticleSystem* p = Make();
  p->startSize = {0.2f, 0.6f};
  p->sizeOverLifetime = true;
  p->sizeOverLifetimeStart = 0.5f;
  p->sizeOverLifetimeEnd = 2.5f;
  // The factor runs from 0.5 to 2.5, so at half the life it is 0.5 + 2.0 * 0.5 = 1.5. It scales
  // startSize, which must stay unchanged for later frames.
  StepFrames(5, 10.0);  // age 0.5 of a 1 s life: 1.5 times each start size
  ASSERT_GT(p->particleCount(), 1);
  for (const Particle& particle : p->particles()) {
    EXPECT_GE(particle.startSize, 0.2f);
    EXPECT_LE(particle.startSize, 0.6f);
    EXPECT_NEAR(particle.size, particle.startSize * 1.5f, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
