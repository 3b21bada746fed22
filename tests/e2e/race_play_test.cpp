// Plays whole red-light races on the authored main scene and levels, headless, with scripted
// touches: a careful player who holds on green and lets go when the doll turns back, a reckless
// one who holds through red, and one who never touches the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_controller.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/save/level_save_data.h"
#include "game/scene/game_templates.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/dead_list.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/race_clock.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_player.h"
#include "minigames/redlight/red_light_templates.h"
#include "tests/e2e/authored_game.h"

namespace {

using namespace MiniGames::RedLight::Scripts;
using LightColor = RedLightLevelController::LightColor;
using e2e_testing::AuthoredGame;
using e2e_testing::GameOptions;
using e2e_testing::Strategy;

TEST(RacePlay, CarefulPlayerWinsAdvancesAtOnceAndDoneBuildsTheNextLevel) {
  AuthoredGame game(GameOptions().BootToMenu());
  ASSERT_TRUE(game.built);
  ASSERT_EQ(game.state(), GameState::Menu);
  ASSERT_NE(game.race(), nullptr);
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 1");
  game.Tap("StartButton");
  EXPECT_EQ(game.state(), GameState::Gameplay);
  // The condition is met on the frame the player crosses the line, so the level check below sees
  // the save before any finish panel is up.
  ASSERT_TRUE(game.PlayUntil(
      Strategy::Careful, [&] { return game.player().isWin; }, 60));
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2) << "the stored level advances at once";
  const double wonAt = engine::Time::UnscaledTime();
  ASSERT_TRUE(game.PlayUntilState(Strategy::Careful, GameState::FinishSuccess, 3));
  // The tolerance is a frame and a half: at 60 frames a second 119 to 121 frames pass.
  EXPECT_NEAR(engine::Time::UnscaledTime() - wonAt, 2.0, 1.5 / 60);
  game.Tap("DoneButton");
  EXPECT_EQ(game.state(), GameState::Menu);
  // Gives the newly built level a frame before its race and bots are inspected.
  game.harness.Step();
  ASSERT_NE(game.race(), nullptr);
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 2");
  EXPECT_EQ(game.race()->botSpawner->bots.size(), 10u);
  EXPECT_EQ(game.harness.log().Count(engine::LogType::Error), 0u);
}

// Death comes in two stages: isDied is set when the player is caught, and the died event follows
// with the shot. That is why the callback can be added after the first wait and still hear the
// event.
TEST(RacePlay, HoldingThroughRedIsShotInSlowMotionAndRetryRebuildsTheSameLevel) {
  AuthoredGame game(GameOptions().BootToMenu());
  ASSERT_NE(game.race(), nullptr);
  game.Tap("StartButton");
  ASSERT_TRUE(game.PlayUntil(
      Strategy::Reckless, [&] { return game.player().isDied; }, 20));
  EXPECT_EQ(game.race()->currentLight, LightColor::Red);
  double killedAt = -1;
  // Unscaled, because the shot slows time to half and game time would then run at half the pace of
  // the wait measured below.
  game.race()->player->died.Add([&](RedLightRunner*) { killedAt = engine::Time::UnscaledTime(); });
  ASSERT_TRUE(game.PlayUntil(
      Strategy::Reckless, [&] { return killedAt >= 0; }, 3));
  // The slow motion is looked for one frame after the shot.
  game.harness.Step();
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  ASSERT_TRUE(game.PlayUntilState(Strategy::Reckless, GameState::FinishFail, 5));
  EXPECT_NEAR(engine::Time::UnscaledTime() - killedAt, 4.0, 1.5 / 60);
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
  // Normal speed may return only after the panel is up. The result of the wait is not used, since
  // the next line checks the scale itself.
  game.harness.RunUntil([] { return engine::Time::TimeScale() == 1.0f; }, 2);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  game.Tap("RetryButton");
  EXPECT_EQ(game.state(), GameState::Menu);
  game.harness.Step();
  ASSERT_NE(game.race(), nullptr);
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 1");
  EXPECT_EQ(game.race()->gameState, RedLightLevelController::GameState::NotStarted);
  // Longer than the 4 s between a shot and its failure panel, so a call left over from the old
  // race would have fired by now.
  game.harness.RunSeconds(6);
  EXPECT_EQ(game.state(), GameState::Menu) << "nothing of the old race reaches the new one";
}

// The race goes on behind the failure panel; its searches must leave the cameras alone, so the
// menu after a retry is seen from the start view, not from the doll's or the death view.
TEST(RacePlay, AfterALossWithSearchesBehindThePanelTheMenuIsSeenFromTheStartView) {
  AuthoredGame game(GameOptions().BootToMenu());
  game.Tap("StartButton");
  ASSERT_TRUE(game.PlayUntilState(Strategy::Reckless, GameState::FinishFail, 25));
  CameraController& cameras = *game.manager->gameplayController->cameraController;
  // The cameras must be back at the start view as soon as the failure panel is up, before the
  // further searches run.
  EXPECT_EQ(cameras.activeCameraType, CameraController::CameraType::StartCamera);
  int searches = 0;
  bool searching = false;
  for (int frame = 0; frame < 60 * 30 && searches < 2; ++frame) {
    game.harness.Step();
    const bool now = game.race()->dollController->IsSearching();
    // Counts a search when it ends: searching on one frame and not on the next adds one, so a long
    // search is not counted twice. The loop gives up after 1800 frames, or 30 s.
    searches += searching && !now ? 1 : 0;
    searching = now;
  }
  ASSERT_EQ(searches, 2) << "the cycle goes on behind the panel";
  game.Tap("RetryButton");
  game.harness.StepFrames(2);
  EXPECT_EQ(game.state(), GameState::Menu);
  EXPECT_EQ(cameras.activeCameraType, CameraController::CameraType::StartCamera);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(RacePlay, NeverTouchingRunsOutOfTime) {
  AuthoredGame game(GameOptions().BootToMenu());
  ASSERT_NE(game.race(), nullptr);
  const float limit = game.race()->time;
  game.Tap("StartButton");
  const double startedAt = engine::Time::UnscaledTime();
  ASSERT_TRUE(game.PlayUntilState(Strategy::Idle, GameState::FinishFail, limit + 6));
  // Time runs out at the limit, and the failure is announced 4 s later; with a limit of 60 that
  // makes 64 s, give or take three frames.
  EXPECT_NEAR(engine::Time::UnscaledTime() - startedAt, limit + 4.0, 3.0 / 60);
  // Compared exactly: a player who is never touched must not drift from the start at all.
  EXPECT_EQ(game.player().transform().position().z, 0.0f);
  EXPECT_FALSE(game.player().isDied);
}

TEST(RacePlay, ShotBotsFeedTheListOnePerCooldown) {
  AuthoredGame game(GameOptions().BootToMenu());
  auto* feed = game.Find("RedLightPanel")->GetComponentInChildren<DeadList>(true);
  ASSERT_NE(feed, nullptr);
  game.Tap("StartButton");
  std::vector<double> shownAt;
  int32_t last = feed->index();
  int shot = 0;
  RedLightRunner::runnerKilled.Add([&] { ++shot; });
  // The condition doubles as a probe: it notes each change of the feed's index and ends play only
  // when the game leaves Gameplay. The result is ignored because running into the 70 s limit is
  // fine too.
  game.PlayUntil(
      Strategy::Careful,
      [&] {
        if (feed->index() != last) shownAt.push_back(engine::Time::GameTime());
        last = feed->index();
        return game.state() != GameState::Gameplay;
      },
      70);
  // With fewer than two kills and two entries there would be no gap to measure.
  ASSERT_GE(shot, 2);
  ASSERT_GE(shownAt.size(), 2u);
  for (size_t i = 1; i < shownAt.size(); ++i)
    EXPECT_GE(shownAt[i] - shownAt[i - 1], feed->cooldown - 1e-4) << i;
}

// A hash of the race as it plays: every runner's position and fate, the light and the clock.
uint64_t PlayTraced(uint32_t seed, int level, int* finishers, int* eliminations) {
  // The seed is fixed when the world is made. The level is raised afterwards and rebuilt through
  // NextLevel, since the boot has already built another one.
  AuthoredGame game(GameOptions().Seed(seed).BootToMenu());
  while (game.levels().currentLevelIndex + 1 < level) game.levels().IncreaseLevel(false);
  game.manager->gameplayController->NextLevel();
  game.harness.Step();
  game.Tap("StartButton");
  uint64_t hash = 1469598103934665603ull;
  // Each byte is mixed in by xor and then a multiplication, so the order matters: the same values
  // met in another order, or one frame more, give another hash.
  auto mix = [&](const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  };
  *finishers = 0;
  // Counts bots that finish; the player's own win is not among them.
  RedLightBot::win.Add([&](RedLightBot*) { ++*finishers; });
  *eliminations = 0;
  RedLightRunner::runnerKilled.Add([&] { ++*eliminations; });
  game.PlayUntil(
      Strategy::Careful,
      [&] {
        // Mixed in before the end of the race is tested, so the final frame is part of the hash
        // too.
        RedLightLevelController* race = game.race();
        const int light = static_cast<int>(race->currentLight);
        mix(&light, sizeof light);
        for (auto* runner : race->gameObject().GetComponentsInChildren<RedLightRunner>()) {
          const engine::Vector3 p = runner->transform().position();
          mix(&p, sizeof p);
          const bool fate[] = {runner->isDied, runner->isWin, runner->isActive};
          mix(fate, sizeof fate);
        }
        return game.state() != GameState::Gameplay;
      },
      90);
  return hash;
}

TEST(RacePlay, SameSeedAndTouchesPlayTheSameRace) {
  int f1 = 0, e1 = 0, f2 = 0, e2 = 0, f3 = 0, e3 = 0;
  const uint64_t a = PlayTraced(99, 7, &f1, &e1);
  const uint64_t b = PlayTraced(99, 7, &f2, &e2);
  const uint64_t c = PlayTraced(100, 7, &f3, &e3);
  EXPECT_EQ(a, b);
  EXPECT_EQ(f1, f2);
  EXPECT_EQ(e1, e2);
  // Equal counts would say little if nobody had been eliminated.
  EXPECT_GT(e1, 0);
  EXPECT_NE(a, c) << "another seed plays another race";
}

// Live objects, subscriptions and pending calls after a race and its retry.
struct Census {
  // Grouped as one snapshot so that two can be taken at different times and compared.
  size_t objects, clock, muzzle, killed, botWin, levelCreated, started, finished;
  bool operator==(const Census&) const = default;
};

// The values are matched to the fields by position, and as they share one type the compiler cannot
// notice a swap. Keep both lists in the same order.
Census Count(AuthoredGame& game) {
  return {engine::Object::LiveCount(),
          RaceClock::Current()->PendingCount(),
          RedLightRunner::needMuzzle.ListenerCount(),
          RedLightRunner::runnerKilled.ListenerCount(),
          RedLightBot::win.ListenerCount(),
          Level::LevelManager::OnLevelCreated.ListenerCount(),
          game.manager->gameplayController->OnGameplayStarted.ListenerCount(),
          game.manager->gameplayController->OnGameplayFinished.ListenerCount()};
}

TEST(RacePlay, NothingLeaksOverAHundredRaces) {
  AuthoredGame game(GameOptions().BootToMenu());
  auto race = [&] {
    game.Tap("StartButton");
    ASSERT_TRUE(game.PlayUntilState(Strategy::Reckless, GameState::FinishFail, 30));
    // The slow motion of the shot has to be over before the retry, so each round starts at normal
    // speed.
    game.harness.RunUntil([] { return engine::Time::TimeScale() == 1.0f; }, 3);
    game.Tap("RetryButton");
    game.harness.StepFrames(2);
  };
  // The first race is a warm-up: what is created once and then kept is already in the baseline, so
  // only growth from race to race shows. The loop adds the other 99.
  race();
  const Census first = Count(game);
  for (int i = 1; i < 100; ++i) {
    race();
    // A failed assertion inside the lambda leaves only the lambda, so the test has to stop itself
    // here.
    if (::testing::Test::HasFatalFailure()) return;
  }
  const Census last = Count(game);
  // Compared field by field, so a failure tells which count grew.
  EXPECT_EQ(first.objects, last.objects);
  EXPECT_EQ(first.clock, last.clock);
  EXPECT_EQ(first.muzzle, last.muzzle);
  EXPECT_EQ(first.killed, last.killed);
  EXPECT_EQ(first.botWin, last.botWin);
  EXPECT_EQ(first.levelCreated, last.levelCreated);
  EXPECT_EQ(first.started, last.started);
  EXPECT_EQ(first.finished, last.finished);
}

}  // namespace
