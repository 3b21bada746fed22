#include "minigames/redlight/red_light_player.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/animator.h"
#include "engine/ui/text.h"
#include "minigames/redlight/doll_controller.h"
#include "tests/minigames/redlight/race_fixture.h"

namespace MiniGames::RedLight::Scripts::testing {
namespace {

using LightColor = RedLightLevelController::LightColor;
using GameState = RedLightLevelController::GameState;

class PlayerTest : public RaceTest {
 protected:
  RedLightRunner& Player() { return *level->player; }
  // Holds on green until the doll starts turning back, the way a careful player does.
  void HoldCarefully() {
    shell.held = level->currentLight == LightColor::Green && level->dollController->IsFacingAway();
  }
  // Runs frames with the careful hold until pred or maxSeconds.
  template <class Pred>
  bool PlayUntil(Pred pred, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (pred()) return true;
      HoldCarefully();
      Step();
    }
    return pred();
  }
};

TEST_F(PlayerTest, StartsAsNumber101FollowedByTheCameras) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  EXPECT_EQ(Player().ID, 101);
  EXPECT_EQ(Player().infoText->text(), "101");
  EXPECT_EQ(shell.cameraTarget, &Player().transform());
  EXPECT_EQ(Player().runSpeed, 4.0f);
}

TEST_F(PlayerTest, InputBeforeTheFirstGreenIsIgnored) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  StartRace();
  shell.held = true;
  RunSeconds(2.9);
  EXPECT_EQ(Player().currentSpeed, 0.0f);
  EXPECT_EQ(Player().transform().position().z, 0.0f);
  RunSeconds(0.5);
  EXPECT_GT(Player().currentSpeed, 0.0f);
  EXPECT_EQ(Player().state, RedLightRunner::State::Run);
}

TEST_F(PlayerTest, CarefulPlayerWinsAndTheCountdownStops) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  StartRace();
  ASSERT_TRUE(PlayUntil([&] { return Player().isWin; }, 50));
  EXPECT_FALSE(Player().isDied);
  EXPECT_FALSE(Player().isActive);
  ASSERT_EQ(shell.finishes.size(), 1u);
  EXPECT_TRUE(shell.finishes[0].success);
  EXPECT_EQ(shell.finishes[0].delay, 2.0f);
  const float left = level->timeLeft();
  RunSeconds(2);
  EXPECT_EQ(level->timeLeft(), left);
  EXPECT_EQ(Player().animator->GetCurrentAnimatorStateInfo().name, "Win");
}

TEST_F(PlayerTest, HoldingIntoRedIsCaughtAtTheNextPhysicsStepAndShotInSlowMotion) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  int muzzles = 0;
  RedLightRunner::needMuzzle.Add([&](engine::Vector3, float time) {
    EXPECT_EQ(time, 0.2f);
    ++muzzles;
  });
  StartRace();
  shell.held = true;
  ASSERT_TRUE(RunUntil([&] { return level->currentLight == LightColor::Red && level->turn == 2; }, 10));
  EXPECT_FALSE(Player().isDied) << "caught only by a physics step after the change";
  Step(0.02);
  EXPECT_TRUE(Player().isDied);
  ASSERT_TRUE(RunUntil([&] { return !shell.finishes.empty(); }, 3));
  EXPECT_FALSE(shell.finishes[0].success);
  EXPECT_EQ(shell.finishes[0].delay, 4.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  ASSERT_FALSE(shell.cameras.empty());
  EXPECT_EQ(shell.cameras.back().camera, RaceCamera::PlayerDeath);
  EXPECT_EQ(shell.cameras.back().blend, -1.0f);
  const double killedAt = Now();
  ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 1.0f; }, 6));
  const double slowMotion = Now() - killedAt;
  EXPECT_TRUE(muzzles == 3 || muzzles == 4) << muzzles;
  // (4 x 0.25 + (10 - 4) x 0.15 + 0.5) x 2 = 4.8 s of real time with four shots; 4.6 with three.
  // Every wait is a whole number of frames and ends on its last one, none a frame late.
  const double expected = muzzles == 4 ? 4.8 : 4.6;
  EXPECT_NEAR(slowMotion, expected, 0.5 / 60);
  RunSeconds(10);
  EXPECT_EQ(shell.finishes.size(), 1u) << "a later search or the line never reports again";
}

// The cycle goes on behind the failure screen. Later searches find the killed player still
// caught: they must neither kill it again (slow motion, shots, the death view) nor switch cameras,
// and a retry in the frame such a search reaches the player starts the next race at full speed.
TEST_F(PlayerTest, AKilledPlayerIsNeverKilledAgain) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  int muzzles = 0, deaths = 0;
  RedLightRunner::needMuzzle.Add([&](engine::Vector3, float) { ++muzzles; });
  Player().died.Add([&](RedLightRunner*) { ++deaths; });
  StartRace();
  shell.held = true;
  ASSERT_TRUE(RunUntil([&] { return deaths == 1; }, 15));
  ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 1.0f; }, 6));
  const size_t cameras = shell.cameras.size();
  const int shots = muzzles;
  DollController& doll = *level->dollController;
  bool slowed = false;
  for (int search = 0; search < 2; ++search) {
    ASSERT_TRUE(RunUntil([&] { return doll.IsSearching(); }, 15));
    for (int frame = 0; frame < 300 && doll.IsSearching(); ++frame) {
      Step();
      slowed |= engine::Time::TimeScale() != 1.0f;
    }
  }
  EXPECT_FALSE(slowed);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(muzzles, shots);
  EXPECT_EQ(shell.cameras.size(), cameras);
  EXPECT_EQ(shell.finishes.size(), 1u);

  // A third search: retry (a new level built, the old one destroyed at the frame's end) in the
  // frame where a caught player would be shot, 0.75 s into the search.
  ASSERT_TRUE(RunUntil([&] { return doll.IsSearching() && engine::Time::TimeScale() == 1.0f; }, 15));
  const double reachesPlayer = engine::Time::GameTime() + 0.75;
  while (engine::Time::GameTime() + engine::Time::TimeScale() / 60.0 < reachesPlayer - 1e-6) Step();
  engine::Destroy(&level->gameObject());
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  StepFrames(10);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PlayerTest, ReleasingJustBeforeRedSlidesSafely) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  StartRace();
  shell.held = true;
  ASSERT_TRUE(RunUntil([&] { return level->turn == 1; }, 4));
  RunSeconds(1);
  // Let go when the doll starts turning back, half a second before red.
  ASSERT_TRUE(RunUntil([&] { return !level->dollController->IsFacingAway(); }, 4));
  shell.held = false;
  ASSERT_TRUE(RunUntil([&] { return level->currentLight == LightColor::Red; }, 1));
  Step();
  EXPECT_EQ(Player().state, RedLightRunner::State::Stand);
  EXPECT_GT(Player().currentSpeed, 0.0f) << "still sliding on red";
  RunSeconds(2);
  EXPECT_FALSE(Player().isDied);
}

TEST_F(PlayerTest, CrossingTheLineWhileCaughtIsNoWin) {
  auto data = LevelData(0, 50.0f, 30.0f, 30.0f);
  data["trackLength"] = 2.0;
  ASSERT_TRUE(BuildLevel(data));
  StartRace();
  RunSeconds(3.05);
  Player().isDied = true;  // caught earlier
  shell.held = true;
  RunSeconds(3);
  EXPECT_GT(Player().transform().position().z, 2.0f);
  EXPECT_FALSE(Player().isWin);
  EXPECT_TRUE(shell.finishes.empty());
}

TEST_F(PlayerTest, CrossingTheLineAfterATimeOutIsNoWin) {
  auto data = LevelData(0, 50.0f, 30.0f, 30.0f);
  data["time"] = 3.5;
  data["trackLength"] = 4.0;
  ASSERT_TRUE(BuildLevel(data));
  StartRace();
  shell.held = true;
  ASSERT_TRUE(RunUntil([&] { return Player().transform().position().z > 4.0f; }, 10));
  ASSERT_EQ(shell.finishes.size(), 1u);
  EXPECT_FALSE(shell.finishes[0].success) << "the time ran out first";
  EXPECT_FALSE(Player().isWin);
}

TEST_F(PlayerTest, InputIsIgnoredDuringTheSearch) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  StartRace();
  ASSERT_TRUE(PlayUntil([&] { return level->gameState == GameState::Doll; }, 15));
  const auto before = Player().state;
  shell.held = !shell.held;
  StepFrames(10);
  EXPECT_EQ(Player().state, before);
}

TEST_F(PlayerTest, ZeroRunSpeedWritesZeroMoveSpeed) {
  auto data = LevelData(0);
  data["levelSettings"]["runSpeed"] = 0.0;
  ASSERT_TRUE(BuildLevel(data));
  StartRace();
  shell.held = true;
  RunSeconds(3.5);
  EXPECT_EQ(Player().animator->GetFloat(RedLightRunner::kMoveSpeed), 0.0f);
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
