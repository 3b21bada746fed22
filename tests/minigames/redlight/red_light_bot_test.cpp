/*
 * Builds small races with chosen bot counts, skill and light timings, and checks how the spawner
 * places bots and how they answer the lights. A test writes its level data, builds the level and
 * then starts the race, which announces Red at once and the first Green three seconds later. The
 * level's turn counter, 0 during that opening Red, tells the tests which light they are in.
 * Winners and shot bots leave the spawner's list, so its size serves as a result too.
 */
#include "minigames/redlight/red_light_bot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "minigames/redlight/bot_spawner.h"
#include "tests/minigames/redlight/race_fixture.h"

namespace MiniGames::RedLight::Scripts::testing {
namespace {

using LightColor = RedLightLevelController::LightColor;

class BotTest : public RaceTest {
 protected:
  // Returns a copy of the list as raw pointers. A bot fetched before the race can therefore still
  // be examined after it has left the spawner's list.
  std::vector<RedLightBot*> Bots() {
    std::vector<RedLightBot*> out;
    for (auto& b : level->botSpawner->bots) out.push_back(b.get());
    return out;
  }
};

TEST_F(BotTest, RowsAlternateSidesBehindTheStart) {
  ASSERT_TRUE(BuildLevel(LevelData(8)));
  const auto bots = Bots();
  ASSERT_EQ(bots.size(), 8u);
  // Creation order i = 1..8, k = i mod 6: side and slot of each bot's lateral offset.
  const float slot[] = {-1, +2, -2, +3, -3, +1, -1, +2};
  // Dividing by the signed slot checks side and distance together: slot -2 allows x from -1.6 to
  // -1.4, and a bot on the wrong side gives a negative quotient. The second row, from i = 6, lies
  // between 2 and 3.5 behind the start.
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(i);
    const auto p = bots[i]->transform().position();
    EXPECT_GE(p.x / slot[i], 0.7f - 1e-5f);
    EXPECT_LE(p.x / slot[i], 0.8f + 1e-5f);
    const float row = i < 6 ? 0.0f : 1.0f;
    EXPECT_GE(-p.z, 2.0f * row - 1e-5f);
    EXPECT_LE(-p.z, 2.0f * row + 1.5f + 1e-5f);
    EXPECT_GE(bots[i]->ID, 0);
    EXPECT_LT(bots[i]->ID, 999);
    EXPECT_EQ(bots[i]->IQ, 50.0f);
  }
}

TEST_F(BotTest, BadSpawnerDataBuildsNoBotsAndDoesNotCrash) {
  struct Case {
    const char* name;
    int count;
    nlohmann::json prefabs;
    int countInLine;
    size_t expected;
  } cases[] = {{"no bots", 0, {"Runner"}, 6, 0},
               {"no templates", 5, nlohmann::json::array(), 6, 0},
               {"zero per row", 7, {"Runner"}, 0, 7},
               {"missing template", 2, {"Nope"}, 6, 0}};
  // With zero per row the seven bots must still be built, so the row arithmetic has to cope with a
  // zero divisor. The level is destroyed after each case to keep its bots out of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = LevelData(c.count);
    data["botPrefabs"] = c.prefabs;
    data["countInLine"] = c.countInLine;
    ASSERT_TRUE(BuildLevel(data));
    EXPECT_EQ(level->botSpawner->bots.size(), c.expected);
    engine::DestroyImmediate(&level->gameObject());
  }
}

TEST_F(BotTest, SkillRisesByOneAfterEveryChangeButTheFirst) {
  ASSERT_TRUE(BuildLevel(LevelData(3, 40.0f)));
  StartRace();  // announces Red: the first change every bot sees
  RunSeconds(20);
  for (RedLightBot* bot : Bots()) {
    SCOPED_TRACE(bot->ID);
    // The opening Red is seen while turn is still 0, hence the extra one. At turn 3 a bot has seen
    // four changes and risen three times, from 40 to 43.
    EXPECT_EQ(bot->seenTurns(), level->turn + 1);
    EXPECT_FLOAT_EQ(bot->IQ, 40.0f + static_cast<float>(level->turn));
  }
}

TEST_F(BotTest, FullSkillNeverRunsIntoRedAndReactsAtOnce) {
  ASSERT_TRUE(BuildLevel(LevelData(6, 100.0f)));
  StartRace();
  ASSERT_TRUE(RunUntil([&] { return level->turn == 1; }, 4));
  Step();  // the reaction (no delay) lands in the tween step after the change
  for (RedLightBot* bot : Bots()) {
    EXPECT_TRUE(bot->isMove());
    EXPECT_TRUE(bot->isCorrect);
  }
  RunSeconds(25);
  for (RedLightBot* bot : Bots()) EXPECT_TRUE(bot->isCorrect);
}

TEST_F(BotTest, ZeroSkillReactsLateAndIsCaughtOnRed) {
  ASSERT_TRUE(BuildLevel(LevelData(12, 0.0f)));
  StartRace();
  // Turn 1 is the first green and turn 2 the red after it. Ten of twelve leaves room for the
  // random part of the decision.
  ASSERT_TRUE(RunUntil([&] { return level->turn == 2; }, 10));  // first red
  int wrong = 0;
  for (RedLightBot* bot : Bots()) wrong += bot->isCorrect ? 0 : 1;
  EXPECT_GE(wrong, 10);
  // By the next green the shooting is over, and the bots missing from the list are counted.
  ASSERT_TRUE(RunUntil([&] { return level->turn == 3; }, 10));
  size_t caughtAndShot = 12 - level->botSpawner->bots.size();
  EXPECT_GE(caughtAndShot, 10u);
}

// The reaction after a light change runs on real time, like the race's other timers: bots decide
// even while scaled time stands still (the debug panel or a dummy ad is open).
TEST_F(BotTest, TheReactionDelayRunsOnRealTime) {
  ASSERT_TRUE(BuildLevel(LevelData(8, 0.0f)));
  // Time is frozen before the start, so the reactions are scheduled and run wholly at scale zero.
  // With no skill the bots wrongly run on Red, which makes isMove the sign that a bot has decided.
  engine::Time::SetTimeScale(0.0f);
  StartRace();  // announces Red: with no skill each bot reacts within 0.9 s
  Step();
  int early = 0;
  for (RedLightBot* bot : Bots()) early += bot->isMove() ? 1 : 0;
  EXPECT_LT(early, 8) << "the reactions are delayed";
  RunSeconds(1.0);
  for (RedLightBot* bot : Bots()) EXPECT_TRUE(bot->isMove()) << bot->ID;
}

TEST_F(BotTest, WinnerLeavesTheListAndCelebrates) {
  // A 30 s green and a track of 3 let the bot finish within the first green, so no red can
  // interfere.
  auto data = LevelData(1, 100.0f, 30.0f, 30.0f);
  data["trackLength"] = 3.0;
  ASSERT_TRUE(BuildLevel(data));
  RedLightBot* bot = Bots()[0];
  StartRace();
  ASSERT_TRUE(RunUntil([&] { return bot->isWin; }, 10));
  EXPECT_TRUE(level->botSpawner->bots.empty());
  EXPECT_TRUE(bot->isActive);
  // The winner stays active for a moment after isWin is set; about 0.3 s later it has stopped and
  // stands.
  RunSeconds(0.32);
  EXPECT_FALSE(bot->isActive);
  EXPECT_EQ(bot->state, RedLightRunner::State::Stand);
}

TEST_F(BotTest, ACaughtBotKeepsAtMostOnePendingStop) {
  ASSERT_TRUE(BuildLevel(LevelData(1, 50.0f)));
  RedLightBot* bot = Bots()[0];
  StartRace();
  RunSeconds(3.1);
  level->turn = 5;
  RaceClock* clock = RaceClock::Current();
  // The clock also holds the race's own timers, so the check is on the growth: fifty calls may add
  // one pending entry at most.
  const size_t before = clock->PendingCount();
  for (int i = 0; i < 50; ++i) bot->Dead();
  EXPECT_TRUE(bot->isDied);
  EXPECT_LE(clock->PendingCount(), before + 1);
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
