/*
 * Checks that an effect pool replays a finished copy under the same holder, and builds a new one
 * when the copies are still playing or belong to another holder. Copies are children of their
 * holder and share its life, and the pool's size follows the copies that are still alive. The
 * tests step frames past the effect's 0.3 s life to bring a copy to rest.
 */
#include "minigames/redlight/effect_pool.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/particle_system.h"
#include "tests/minigames/redlight/race_fixture.h"

namespace MiniGames::RedLight::Scripts::testing {
namespace {

class EffectPoolTest : public RaceTest {
 protected:
  // The base class has already set up the asset folder and the world, so the template can be
  // written here and the holder created as a member.
  EffectPoolTest() {
    // Lives 0.1 s of emission plus at most 0.2 s of particles.
    WriteAsset("Puff",
               {{"template", "RedLight.Effect"}, {"duration", 0.1}, {"lifetime", 0.2}, {"particles", 3}});
    pool.prefab = "Puff";
  }
  engine::GameObject& holder = *world().CreateObject("holder");
  EffectPool pool;
};

TEST_F(EffectPoolTest, AFinishedCopyPlaysAgainInsteadOfANewOne) {
  engine::GameObject* first = pool.Spawn(holder);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), &holder);
  StepFrames(2);
  EXPECT_GT(first->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
  // Together with the two frames before, this is 32 frames or about 0.53 s, past the 0.3 s life.
  StepFrames(30);
  ASSERT_TRUE(engine::Object::IsAlive(first->handle())) << "a finished copy waits, it is not destroyed";
  EXPECT_FALSE(first->activeSelf());

  EXPECT_EQ(pool.Spawn(holder), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->isPlaying());
  StepFrames(2);
  EXPECT_GT(first->GetComponent<engine::ParticleSystem>()->particleCount(), 0) << "it plays from its start";
  EXPECT_EQ(pool.size(), 1u);
}

TEST_F(EffectPoolTest, PlayingCopiesAndCopiesOfAnotherHolderAreNotTaken) {
  engine::GameObject* first = pool.Spawn(holder);
  // No frame passes between the two spawns, so the first copy is still playing and cannot be
  // taken.
  engine::GameObject* second = pool.Spawn(holder);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  StepFrames(30);
  engine::GameObject& other = *world().CreateObject("other");
  engine::GameObject* third = pool.Spawn(other);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->parent(), &other);
  EXPECT_EQ(pool.size(), 3u);
}

TEST_F(EffectPoolTest, CopiesDieWithTheirHolderAndAreBuiltAgain) {
  engine::GameObject& doomed = *world().CreateObject("doomed");
  ASSERT_NE(pool.Spawn(doomed), nullptr);
  world().DestroyImmediate(&doomed);
  // No step or spawn comes in between, so the size must leave out dead copies at once.
  EXPECT_EQ(pool.size(), 0u);
  engine::GameObject* copy = pool.Spawn(holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &holder);
  EXPECT_EQ(pool.size(), 1u);
}

TEST_F(EffectPoolTest, NoTemplateOrABrokenOneGivesNothing) {
  pool.prefab.clear();
  EXPECT_EQ(pool.Spawn(holder), nullptr);
  pool.prefab = "Missing";
  EXPECT_EQ(pool.Spawn(holder), nullptr);
  EXPECT_TRUE(log().ContainsSubstring("Missing"));
  // Failed spawns must leave no entry behind, or the size would count copies that do not exist.
  EXPECT_EQ(pool.size(), 0u);
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
