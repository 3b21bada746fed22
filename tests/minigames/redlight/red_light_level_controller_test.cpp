#include "minigames/redlight/red_light_level_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/templates.h"
#include "engine/ui/text.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/red_light_bot.h"
#include "tests/minigames/redlight/race_fixture.h"

namespace MiniGames::RedLight::Scripts::testing {
namespace {

using LightColor = RedLightLevelController::LightColor;
using GameState = RedLightLevelController::GameState;

TEST(RedLightCountdown, TextTruncatesAndPadsMinutes) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{125.4f, "02:05"}, {9.9f, "00:09"},   {60.0f, "01:00"}, {59.99f, "00:59"},
               {0.5f, "00:00"},   {600.0f, "10:00"}, {-0.7f, "00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(RedLightLevelController::FormatTime(c.seconds), c.text);
  }
}

class LightCycleTest : public RaceTest {
 protected:
  struct Change {
    LightColor light;
    double at;
  };
  void Record() {
    level->lightActivated.Add([this](LightColor l) { changes.push_back({l, Now()}); });
    level->onGameStarted.Add([this] { startedAt = Now(); });
    level->pauseGame.Add([this] { armedAt.push_back(Now()); });
  }
  std::vector<Change> changes;
  std::vector<double> armedAt;
  double startedAt = -1.0;
};

TEST_F(LightCycleTest, StartShowsRedThenGreenAfterThreeRealSeconds) {
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  engine::GameObject* caption = world().CreateObject("Caption");
  engine::GameObject* clock = world().CreateObject("Clock");
  level->SetTexts(caption->AddComponent<engine::Text>(), clock->AddComponent<engine::Text>());
  Record();
  const double t0 = Now();
  StartRace();
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), "Red LIGHT");
  EXPECT_TRUE(level->isActive);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].light, LightColor::Red);
  EXPECT_EQ(level->gameState, GameState::Red);

  StartRace();  // a second start of the same race is ignored
  EXPECT_EQ(changes.size(), 1u);

  engine::Time::SetTimeScale(0.0f);  // real time drives the cycle, even with scaled time frozen
  RunSeconds(2.9);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_LT(startedAt, 0.0);
  RunSeconds(0.2);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].light, LightColor::Green);
  EXPECT_NEAR(changes[1].at - t0, 3.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(startedAt, changes[1].at);
  EXPECT_EQ(level->turn, 1);
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), "Green LIGHT");
  EXPECT_EQ(level->timeLeft(), 60.0f) << "the countdown runs on scaled time";
}

TEST_F(LightCycleTest, GreensLastTheDrawAndRedsWaitHalfADrawAfterTheSearch) {
  ASSERT_TRUE(BuildLevel(LevelData(0, 50.0f, 2.0f, 4.0f)));
  Record();
  auto* head = &level->dollController->head->transform();
  std::vector<std::pair<double, float>> headYaw;  // sampled each frame
  StartRace();
  for (int i = 0; i < 60 * 40; ++i) {
    Step();
    headYaw.emplace_back(Now(), head->localEulerAngles().y);
  }
  ASSERT_GE(changes.size(), 8u);
  for (size_t i = 1; i + 1 < changes.size(); ++i) {
    SCOPED_TRACE(i);
    const double span = changes[i + 1].at - changes[i].at;
    if (changes[i].light == LightColor::Green) {
      EXPECT_GE(span, 2.0 - 1e-6);
      EXPECT_LE(span, 4.0 + 1.0 / 60 + 1e-6);
      // The doll is already turning towards the runners half a second before red.
      double turnedAt = -1;
      for (const auto& [t, yaw] : headYaw)
        if (t > changes[i].at + 0.6 && yaw < 177.0f) {
          turnedAt = t;
          break;
        }
      EXPECT_NEAR(changes[i + 1].at - turnedAt, 0.5, 2.0 / 60);
    } else {
      // Red: 0.5 s to the arming, 0.5 s to the search, 0.75 s of search, then r x 0.5.
      const double wait = span - 1.75;
      EXPECT_GE(wait, 1.0 - 3.0 / 60);
      EXPECT_LE(wait, 2.0 + 3.0 / 60);
    }
  }
  ASSERT_FALSE(armedAt.empty());
  EXPECT_NEAR(armedAt[0] - changes[2].at, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(LightCycleTest, WarningRunsFromTheDollsTurnTowardsTheRunnersUntilRed) {
  ASSERT_TRUE(BuildLevel(LevelData(0, 50.0f, 2.0f, 4.0f)));
  // One line per event, in the order raised: 'W' warning on, 'w' off, 'G' / 'R' lights.
  std::vector<std::pair<char, int64_t>> events;
  level->OnWarningChanged.Add([&](bool shown) {
    EXPECT_EQ(level->IsWarning(), shown);
    events.emplace_back(shown ? 'W' : 'w', engine::Time::FrameCount());
  });
  level->lightActivated.Add([&](LightColor l) {
    events.emplace_back(l == LightColor::Green ? 'G' : 'R', engine::Time::FrameCount());
  });
  const engine::Transform& head = level->dollController->head->transform();
  std::vector<int64_t> turnsTowards;  // frames in which the head starts moving off its away yaw
  float lastYaw = head.localEulerAngles().y;
  StartRace();
  for (int i = 0; i < 60 * 40; ++i) {
    Step();
    const float yaw = head.localEulerAngles().y;
    if (lastYaw >= DollController::kFacingAway - 0.01f && yaw < lastYaw - 0.01f)
      turnsTowards.push_back(engine::Time::FrameCount());
    lastYaw = yaw;
  }
  std::string order;
  for (const auto& e : events) order += e.first;
  // The start's red, then every green is followed by a warning that ends just before red.
  ASSERT_GE(order.size(), 9u);
  EXPECT_EQ(order.substr(0, 6), "RGWwRG");
  std::vector<int64_t> warnedAt;
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    if (events[i].first == 'W') {
      warnedAt.push_back(events[i].second);
      ASSERT_GT(i, 0u);
      EXPECT_EQ(events[i - 1].first, 'G') << "a warning comes only on green";
    }
    if (events[i].first == 'w') {
      ASSERT_LT(i + 1, events.size());
      EXPECT_EQ(events[i + 1].first, 'R');
      EXPECT_EQ(events[i + 1].second, events[i].second) << "the warning lasts until the red light";
    }
    if (events[i].first == 'R' && i > 0) {
      EXPECT_EQ(events[i - 1].first, 'w');
    }
  }
  // The turn starts in the frame the warning begins; its tween moves the head from the next one.
  ASSERT_EQ(turnsTowards.size(), warnedAt.size());
  for (size_t i = 0; i < warnedAt.size(); ++i) EXPECT_EQ(turnsTowards[i] - warnedAt[i], 1) << i;
}

TEST_F(LightCycleTest, DecidedRaceEndsItsWarningAndRaisesNoMore) {
  auto data = LevelData(0, 50.0f, 2.0f, 2.0f);
  data["time"] = 4.7;  // green from 3 s, the turn at 4.5 s, out of time at 4.7 s
  ASSERT_TRUE(BuildLevel(data));
  std::vector<bool> shown;
  level->OnWarningChanged.Add([&](bool s) { shown.push_back(s); });
  StartRace();
  EXPECT_TRUE(RunUntil([&] { return level->IsWarning(); }, 5.0));
  EXPECT_TRUE(RunUntil([&] { return !level->isActive; }, 1.0));
  EXPECT_FALSE(level->IsWarning()) << "the time-out ends the warning";
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(LightCycleTest, CycleBehindTheFailureScreenWarnsNobody) {
  ASSERT_TRUE(BuildLevel(LevelData(0, 50.0f, 2.0f, 2.0f)));
  std::vector<bool> shown;
  level->OnWarningChanged.Add([&](bool s) { shown.push_back(s); });
  shell.held = true;  // runs into the first red and is shot
  StartRace();
  EXPECT_TRUE(RunUntil([&] { return !level->isActive; }, 8.0));
  const int32_t turnAtLoss = level->turn;
  RunSeconds(15);
  EXPECT_GE(level->turn, turnAtLoss + 4) << "the lights go on";
  EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "only the warning before the fatal red";
}

TEST_F(LightCycleTest, TimeOutLosesOnceAndTheCountdownIsScaled) {
  auto data = LevelData(0);
  data["time"] = 2.0;
  ASSERT_TRUE(BuildLevel(data));
  StartRace();
  engine::Time::SetTimeScale(0.5f);
  RunSeconds(3.9);
  EXPECT_TRUE(shell.finishes.empty());
  EXPECT_TRUE(RunUntil([&] { return !shell.finishes.empty(); }, 0.5));
  engine::Time::SetTimeScale(1.0f);
  EXPECT_FALSE(shell.finishes[0].success);
  EXPECT_EQ(shell.finishes[0].delay, 4.0f);
  EXPECT_FALSE(level->isActive);
  level->FinishGame(nullptr);  // the loss is reported once
  RunSeconds(10);
  EXPECT_EQ(shell.finishes.size(), 1u);
  EXPECT_EQ(level->turn, 1) << "the pending change was cancelled while green";
}

// A time-out on red leaves the armed search to run behind the failure screen: it must not move
// the camera the next menu is seen through, and still gives the doll view its rotation back.
TEST_F(LightCycleTest, ASearchAfterATimeOutSwitchesNoCamera) {
  auto data = LevelData(0, 50.0f, 2.0f, 2.0f);
  data["time"] = 5.2;  // red from 5 s, the search armed at 5.5 s
  ASSERT_TRUE(BuildLevel(data));
  StartRace();
  ASSERT_TRUE(RunUntil([&] { return !shell.finishes.empty(); }, 6));
  ASSERT_EQ(level->currentLight, LightColor::Red);
  DollController& doll = *level->dollController;
  ASSERT_TRUE(RunUntil([&] { return doll.IsSearching(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return !doll.IsSearching(); }, 3));
  EXPECT_TRUE(shell.cameras.empty());
  EXPECT_EQ(shell.dollResets, 1);
}

// Start pressed in the frame the level was built, before its start step: it takes effect at that
// step, so the HUD bound on OnLevelCreated shows the caption and the first light, and every bot
// decides on it.
TEST_F(LightCycleTest, StartBeforeTheLevelsStartStepTakesEffectThere) {
  WriteAsset("Levels/Test", LevelData(3));
  engine::Text* caption = world().CreateObject("Caption")->AddComponent<engine::Text>();
  std::vector<LightColor> hud;
  Level::LevelManager::OnLevelCreated.Add([&](Level::LevelManager* created) {
    auto* race = static_cast<RedLightLevelController*>(created);
    race->SetTexts(caption, nullptr);
    race->lightActivated.Add([&](LightColor light) { hud.push_back(light); });
  });
  level = engine::Templates::Instantiate("Levels/Test")->GetComponent<RedLightLevelController>();
  StartRace();
  Step();
  EXPECT_TRUE(level->isActive);
  EXPECT_EQ(caption->text(), "Red LIGHT");
  EXPECT_EQ(hud, std::vector<LightColor>{LightColor::Red});
  ASSERT_EQ(level->botSpawner->bots.size(), 3u);
  for (auto& bot : level->botSpawner->bots) EXPECT_EQ(bot->seenTurns(), 1);
  RunSeconds(3.0);
  EXPECT_EQ(caption->text(), "Green LIGHT");
  StartRace();  // the race runs once
  EXPECT_EQ(hud.size(), 2u);
}

TEST_F(LightCycleTest, InvertedGreenRangeIsDrawnBetweenItsBounds) {
  ASSERT_TRUE(BuildLevel(LevelData(0, 50.0f, 3.0f, 2.0f)));
  Record();
  StartRace();
  RunSeconds(3.1);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(RunUntil([&] { return changes.size() == 3; }, 4.0));
  const double green = changes[2].at - changes[1].at;
  EXPECT_GE(green, 2.0 - 1e-6);
  EXPECT_LE(green, 3.0 + 1.0 / 60 + 1e-6);
}

TEST_F(LightCycleTest, DestroyedLevelLeavesNoPendingCalls) {
  ASSERT_TRUE(BuildLevel(LevelData(3)));
  StartRace();
  RunSeconds(5.6);  // inside a red light, before the search is armed or during it
  RaceClock* clock = RaceClock::Current();
  ASSERT_GT(clock->PendingCount(), 0u);
  engine::Destroy(&level->gameObject());
  Step();
  EXPECT_EQ(clock->PendingCount(), 0u);
  RunSeconds(5);  // nothing fires into the destroyed level
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
