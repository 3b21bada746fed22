/*
 * Checks how a search shoots caught runners in order, how the doll's head turns and reports its
 * facing, and how the guards at the finish aim and fire. A test builds a level through the race
 * fixture, marks runners as dead or winning, starts the search directly and then steps frames.
 * Kill and completion times are noted as the frames pass, while camera cuts and doll resets are
 * read back from the fixture's shell. Times are compared with a slack of two or three 1/60 s
 * frames.
 */
#include "minigames/redlight/doll_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/animator.h"
#include "engine/scene/renderer.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/die_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/idle_controller.h"
#include "minigames/redlight/pink_man.h"
#include "minigames/redlight/red_light_bot.h"
#include "tests/minigames/redlight/race_fixture.h"

namespace MiniGames::RedLight::Scripts::testing {
namespace {

using LightColor = RedLightLevelController::LightColor;

class SearchTest : public RaceTest {
 protected:
  // The search waits in scaled time (the player's death halves it).
  static double Scaled() { return engine::Time::GameTime(); }
  // Runs a search over the level's bots with the given ones caught; records kill times.
  void Search() {
    RedLightRunner* player = level->player.get();
    player->died.Add([this](RedLightRunner*) { playerKilledAt = Scaled(); });
    // The flags are set by hand because the race is not started the normal way; a kill is later
    // recognised by a bot's isActive turning false, so it has to be true first.
    for (auto& b : level->botSpawner->bots) b->isActive = true;
    player->isActive = true;
    level->isActive = true;  // searches happen during a running race
    startedAt = Scaled();
    level->dollController->Search(level->botSpawner->bots, player, level->redMaterial, level->greenMaterial,
                                  [this] { completedAt = Scaled(); });
  }
  // Steps until the completion callback has run, or for 200 frames (about 3.3 s) so that a search
  // that never completes fails the test instead of hanging it. With an empty bots list it only
  // waits for completion.
  void RecordBotKills() {
    for (int i = 0; i < 200 && completedAt < 0; ++i) {
      Step();
      // Only the first frame in which a bot is seen inactive counts, so a recorded time can lag
      // the shot by up to a frame.
      for (size_t b = 0; b < bots.size(); ++b)
        if (!bots[b]->isActive && killedAt[b] < 0) killedAt[b] = Scaled();
    }
  }
  std::vector<RedLightBot*> bots;
  std::vector<double> killedAt;
  // Scaled time is not negative, so -1 marks an event that has not happened; RecordBotKills relies
  // on this to know when to stop.
  double startedAt = 0, completedAt = -1, playerKilledAt = -1;
};

TEST_F(SearchTest, NobodyCaughtCutsToTheDollAndBackAfterThreeQuarters) {
  ASSERT_TRUE(BuildLevel(LevelData(3)));
  Search();
  ASSERT_FALSE(shell.cameras.empty());
  EXPECT_EQ(shell.cameras[0].camera, RaceCamera::DollCamera);
  EXPECT_EQ(shell.cameras[0].blend, 0.0f);
  EXPECT_EQ(level->player->renderer->sharedMaterial(), level->greenMaterial);
  RecordBotKills();
  EXPECT_NEAR(completedAt - startedAt, 0.75, 2.0 / 60);
  EXPECT_EQ(shell.cameras.back().camera, RaceCamera::GameCamera);
  EXPECT_EQ(shell.dollResets, 1);
  EXPECT_EQ(level->botSpawner->bots.size(), 3u);
}

TEST_F(SearchTest, CaughtPlayerIsShotFirstThenBotsFromTheLastCreated) {
  ASSERT_TRUE(BuildLevel(LevelData(4)));
  for (auto& b : level->botSpawner->bots) bots.push_back(b.get());
  killedAt.assign(bots.size(), -1.0);
  // isDied marks a runner as caught before the search; the shot itself comes later and is seen
  // through the died event or isActive.
  level->player->isDied = true;
  bots[1]->isDied = true;
  bots[3]->isDied = true;
  int shotBots = 0;
  RedLightRunner::runnerKilled.Add([&] { ++shotBots; });
  Search();
  // The materials are compared before any frame is stepped, so Search must colour the runners
  // within the call itself.
  EXPECT_EQ(bots[3]->renderer->sharedMaterial(), level->redMaterial);
  EXPECT_EQ(bots[0]->renderer->sharedMaterial(), level->greenMaterial);
  RecordBotKills();
  EXPECT_NEAR(playerKilledAt - startedAt, 0.75, 2.0 / 60);
  EXPECT_NEAR(killedAt[3] - startedAt, 0.75, 2.0 / 60);
  // Bot 3 is shot at 0.75 s and bot 1 at about 0.85 s; bot 2 stands between them but was not
  // caught, so it adds no delay.
  EXPECT_NEAR(killedAt[1] - killedAt[3], 0.1, 2.0 / 60);
  EXPECT_LT(killedAt[0], 0.0);
  EXPECT_EQ(shotBots, 2) << "the player's death is not in the feed";
  EXPECT_EQ(level->botSpawner->bots.size(), 2u);
  // The sum is 1.45 s of scaled time. Even if all of it ran at half speed it would take 2.9 s, or
  // 174 frames, which still fits the 200 frames of RecordBotKills.
  EXPECT_NEAR(completedAt - startedAt, 0.75 + 0.5 + 0.2, 3.0 / 60);
  EXPECT_NE(shell.cameras.back().camera, RaceCamera::GameCamera);
}

TEST_F(SearchTest, AWinnerKeepsTheGameCamera) {
  ASSERT_TRUE(BuildLevel(LevelData(1)));
  level->player->isWin = true;
  // With a winner the search leaves the camera alone for its whole length, yet it still resets the
  // doll view once.
  Search();
  RecordBotKills();
  EXPECT_TRUE(shell.cameras.empty());
  EXPECT_EQ(shell.dollResets, 1);
}

TEST_F(SearchTest, ALevelDestroyedMidSearchStillRestoresTheDollView) {
  ASSERT_TRUE(BuildLevel(LevelData(2)));
  level->player->isDied = true;
  Search();
  // Twenty frames are about 0.33 s, well before the first shot at 0.75 s, so the search is still
  // under way when the level goes.
  StepFrames(20);  // the doll view is turning to the caught player
  ASSERT_EQ(shell.lookedAt.size(), 1u);
  ASSERT_EQ(shell.dollResets, 0);
  engine::Destroy(&level->gameObject());  // a retry
  // The destruction takes effect during this step, and the reset must come from it because the
  // search never gets to finish.
  Step();
  EXPECT_EQ(shell.dollResets, 1);
}

TEST_F(SearchTest, ABotLeavingTheListMidSearchIsNeitherSkippedNorOverrun) {
  ASSERT_TRUE(BuildLevel(LevelData(3)));
  for (auto& b : level->botSpawner->bots) {
    bots.push_back(b.get());
    b->isDied = true;
  }
  killedAt.assign(bots.size(), -1.0);
  Search();
  StepFrames(48);                         // 0.8 s: the last bot has been shot, the next comes after 0.1 s
  level->botSpawner->RemoveBot(bots[0]);  // as if it crossed the line
  level->botSpawner->RemoveBot(bots[1]);
  // Bot 2 was already shot during the 48 frames, so its recorded time is that of the first step
  // here and not of the shot; that is why the test only asks for a positive value.
  RecordBotKills();
  EXPECT_GE(completedAt, 0.0);
  EXPECT_GT(killedAt[2], 0.0);
}

TEST_F(SearchTest, HeadTurnsThroughTheFrontNotTheShortWay) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  auto& head = level->dollController->head->transform();
  level->dollController->ChangeLightColor(LightColor::Green);
  StepFrames(15);
  // The turn runs between 1 and 178 degrees. A head going round the other side would show an angle
  // outside that span, such as 270, at this halfway sample.
  const float mid = head.localEulerAngles().y;
  EXPECT_GT(mid, 1.0f);
  EXPECT_LT(mid, 178.0f);
  StepFrames(30);
  EXPECT_FLOAT_EQ(head.localEulerAngles().y, 178.0f);
  level->dollController->ChangeLightColor(LightColor::Red);
  // The turn back must be complete within 31 frames, just over half a second.
  StepFrames(31);
  EXPECT_FLOAT_EQ(head.localEulerAngles().y, 1.0f);
}

TEST_F(SearchTest, TheDollFacesAwayFromTheEndOfItsGreenTurnUntilItTurnsBack) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  DollController& doll = *level->dollController;
  EXPECT_FALSE(doll.IsFacingAway()) << "facing the runners at the start";
  doll.ChangeLightColor(LightColor::Green);
  StepFrames(15);
  EXPECT_FALSE(doll.IsFacingAway()) << "still turning away";
  StepFrames(30);
  EXPECT_TRUE(doll.IsFacingAway());
  doll.ChangeLightColor(LightColor::Red);
  StepFrames(3);
  EXPECT_FALSE(doll.IsFacingAway()) << "the turn back has begun";
  doll.ChangeLightColor(LightColor::Green);
  // The green turn is completed again first, so that the answer would be true with a head and the
  // missing head alone makes it false.
  StepFrames(45);
  doll.head.Reset();
  EXPECT_FALSE(doll.IsFacingAway()) << "no head, nothing faces away";
}

TEST_F(SearchTest, MuzzleFlashesFlyFromAGuardUntilTheRaceIsDecided) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  FinishController& finish = *level->finishController;
  const engine::Vector3 target{0.0f, 1.0f, 5.0f};
  // The arguments are the point to hit and the flight time, so the flash should arrive after 0.2
  // s, or 12 frames; the test looks after 13.
  RedLightRunner::needMuzzle.Invoke(target, 0.2f);
  engine::GameObject* flash = finish.lastMuzzle();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->parent(), &finish.gameObject());
  bool fromGuard = false;
  // Any guard may be the one that fires, so a match with one fire point within a tiny distance is
  // enough.
  for (auto& g : finish.pinkMen)
    fromGuard |= glm::distance(flash->transform().position(), g->firePoint->transform().position()) < 1e-4f;
  EXPECT_TRUE(fromGuard);
  StepFrames(13);
  if (finish.lastMuzzle()) {
    EXPECT_LT(glm::distance(finish.lastMuzzle()->transform().position(), target), 1e-3f);
  }
  RunSeconds(6.0);  // the test flash emits for 5 s
  ASSERT_NE(finish.lastMuzzle(), nullptr);
  EXPECT_FALSE(finish.lastMuzzle()->activeSelf()) << "a spent flash waits for the next shot";
  RedLightRunner::needMuzzle.Invoke(target, 0.2f);
  EXPECT_EQ(finish.lastMuzzle(), flash) << "the spent flash is reused";
  EXPECT_TRUE(flash->activeSelf());
  // The flash has to be spent and inactive before the race ends; otherwise the last check could
  // not tell an ignored shot from one still playing.
  RunSeconds(6.0);
  shell.finished.Invoke(false);
  // An unchanged child count rules out a new flash, and the inactive old one rules out a reused
  // flash, so both checks are needed.
  const int children = finish.gameObject().childCount();
  RedLightRunner::needMuzzle.Invoke(target, 0.2f);
  EXPECT_EQ(finish.gameObject().childCount(), children);
  EXPECT_FALSE(flash->activeSelf()) << "no flash after the race is decided";
}

TEST_F(SearchTest, GuardsAimOnTheCueAndRelaxAfter) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  FinishController& finish = *level->finishController;
  finish.Shot();
  // The frames leave time for the animator to blend from one state to the next before its name is
  // read.
  StepFrames(20);
  for (auto& g : finish.pinkMen) EXPECT_EQ(g->animator->GetCurrentAnimatorStateInfo().name, "Aim");
  finish.Idle();
  StepFrames(30);
  for (auto& g : finish.pinkMen) EXPECT_EQ(g->animator->GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST_F(SearchTest, DeathAndIdleVariationsStayInRange) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  engine::Animator& animator = *level->player->animator;
  DieController die;
  IdleController idle;
  die.animCount = 4;
  idle.animCount = 0;  // an empty range gives 0
  // The variation may differ from call to call, so the range is sampled 50 times; with a count of
  // 4 the allowed values are the whole numbers 0 to 3.
  for (int i = 0; i < 50; ++i) {
    die.OnStateEnter(animator, animator.GetCurrentAnimatorStateInfo());
    const float v = animator.GetFloat(DieController::kDieBlend);
    EXPECT_TRUE(v == 0 || v == 1 || v == 2 || v == 3) << v;
    idle.OnStateExit(animator, animator.GetCurrentAnimatorStateInfo());
    EXPECT_EQ(animator.GetFloat(IdleController::kIdleBlend), 0.0f);
  }
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
