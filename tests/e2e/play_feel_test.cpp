// The game as a newcomer plays it, headless on the authored assets: a finger that reacts to what
// the screen shows a human reaction time later, double taps, and the settings popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/scene/audio_mixer.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/audio/audio_manager.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/scene/game_templates.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/pink_man.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"
#include "tests/support/recording_mixer.h"
#include "tests/support/world_harness.h"

namespace {

using namespace MiniGames::RedLight::Scripts;
using LightColor = RedLightLevelController::LightColor;
using engine::testing::AtFrame;

// Press, moves and release share this one point, so the finger holds still through the race.
constexpr engine::Vector2 kRacingFinger{540.0f, 700.0f};

// The authored game in a fresh world, on a given level of the campaign.
class Newcomer {
 public:
  // Boots to the menu, which already has the first level built, and for a later level has that one
  // replace it. Without a manager the wait runs its full 8 s and the constructor returns early.
  // The other methods do not check for that, so a test has to assert on the boot before it uses
  // them.
  explicit Newcomer(uint32_t seed, int level = 1) : harness(seed) {
    Game::RegisterGameTemplates();
    built = Game::LoadMainScene(harness.world());
    manager = GameManager::Instance();
    harness.Step();
    harness.RunUntil([&] { return manager && manager->CurrentGameState() == GameState::Menu; }, 8.0);
    if (!manager) return;
    // The index counts from zero: for level 3 the loop stops once it reaches 2.
    LevelController& levels = *manager->gameplayController->levelController;
    while (levels.currentLevelIndex + 1 < level) levels.IncreaseLevel(false);
    // Raising the index does not rebuild anything by itself. NextLevel puts the chosen level in
    // place, and the step gives it its first frame.
    if (level > 1) {
      manager->gameplayController->NextLevel();
      harness.Step();
    }
  }

  engine::GameObject* Find(const std::string& name) { return harness.world().activeScene().Find(name); }
  // Null when the active level is not a red-light one.
  RedLightLevelController* race() {
    return dynamic_cast<RedLightLevelController*>(
        manager->gameplayController->levelController->activeLevel.get());
  }
  GameState state() const { return manager->CurrentGameState(); }
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even of a rotated
  // rectangle. Corners at (100, 200) and (300, 260) give (200, 230).
  engine::Vector2 Centre(const std::string& name) {
    auto* rect = Find(name)->GetComponent<engine::RectTransform>();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  void Tap(const std::string& name) {
    // The tap is queued for the coming frame, so it does nothing until the world is stepped.
    harness.input().Tap(engine::Time::FrameCount() + 1, Centre(name));
    harness.StepFrames(2);
  }

  engine::testing::WorldHarness harness;
  bool built = false;
  GameManager* manager = nullptr;
};

// Holds on green and lets go when the warning shows, each a reaction time after its cue; notes
// every warning and how the doll's head moved while it showed.
struct Reactions {
  // Frame numbers, not seconds; -1 means it has not happened. A warning still showing when play
  // ends keeps -1 in redAt.
  struct Warning {
    int64_t shownAt = -1, endedAt = -1, headMovedAt = -1, redAt = -1;
  };
  double pressDelay, releaseDelay;
  std::vector<Warning> warnings;
  bool caught = false, won = false;
};

// Plays one race from the menu. The two callbacks only note when a cue came and when the finger
// should answer it; the loop turns those times into touches, one frame at a time. Play ends at a
// win, when the game leaves Gameplay, or at the frame limit.
Reactions PlayReacting(Newcomer& game, double pressDelay, double releaseDelay) {
  Reactions seen{pressDelay, releaseDelay, {}, false, false};
  RedLightLevelController* race = game.race();
  RedLightRunner* player = race->player.get();
  const engine::Transform& head = race->dollController->head->transform();
  // A negative time means no cue is waiting. Times are unscaled, so slow motion does not stretch
  // the reaction.
  double pressAt = -1.0, releaseAt = -1.0;
  race->lightActivated.Add([&](LightColor light) {
    const double now = engine::Time::UnscaledTime();
    if (light == LightColor::Green) pressAt = now + pressDelay;
    if (light == LightColor::Red && !seen.warnings.empty())
      seen.warnings.back().redAt = engine::Time::FrameCount();
  });
  // A warning that is hidden before one was ever shown has no entry to close and is ignored.
  race->OnWarningChanged.Add([&](bool shown) {
    if (shown) {
      seen.warnings.push_back({engine::Time::FrameCount(), -1, -1, -1});
      releaseAt = engine::Time::UnscaledTime() + releaseDelay;
    } else if (!seen.warnings.empty()) {
      seen.warnings.back().endedAt = engine::Time::FrameCount();
    }
  });
  // Tapped only after both callbacks are in place, so the first green light is not missed.
  game.Tap("StartButton");
  bool held = false;
  float lastYaw = head.localEulerAngles().y;
  // 5400 frames, which is 90 s at 60 frames a second. Being caught does not end the loop by
  // itself; the change of game state does.
  for (int frame = 0; frame < 90 * 60 && game.state() == GameState::Gameplay && !player->isWin; ++frame) {
    const double now = engine::Time::UnscaledTime();
    const int64_t next = engine::Time::FrameCount() + 1;
    // The touch is stamped with the next frame because the step below is what plays it. The cue is
    // cleared once used, so one green gives one press.
    if (!held && pressAt >= 0.0 && now >= pressAt) {
      game.harness.input().Press(AtFrame(next), kRacingFinger);
      held = true;
      pressAt = -1.0;
    } else if (held && releaseAt >= 0.0 && now >= releaseAt) {
      game.harness.input().Release(AtFrame(next), kRacingFinger);
      held = false;
      releaseAt = -1.0;
    } else if (held) {
      game.harness.input().Move(AtFrame(next), kRacingFinger);
    }
    game.harness.Step();
    const float yaw = head.localEulerAngles().y;
    // Only a drop in yaw counts, and only the first one in each warning: from 180.0 to 179.5 is
    // noted, from 180.0 to 179.995 is taken for noise.
    if (!seen.warnings.empty() && seen.warnings.back().headMovedAt < 0 && yaw < lastYaw - 0.01f)
      seen.warnings.back().headMovedAt = engine::Time::FrameCount();
    lastYaw = yaw;
    // Kept once set, so a death in any frame is remembered.
    seen.caught |= player->isDied;
  }
  seen.won = player->isWin;
  return seen;
}

TEST(PlayFeel, ReleasingAFractionAfterTheWarningSurvivesEveryRed) {
  for (int level = 1; level <= 3; ++level) {
    for (uint32_t seed : {11u, 22u, 33u}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      Newcomer game(seed, level);
      ASSERT_TRUE(game.built);
      // Shows that the constructor really moved on to the asked level; otherwise the three rounds
      // could all play Level 1.
      ASSERT_EQ(game.race()->gameObject().name(), "Level " + std::to_string(level));
      // Red comes half a second after the warning, so letting go at 0.3 s leaves 0.2 s in which to
      // stop.
      const Reactions r = PlayReacting(game, 0.2, 0.3);
      EXPECT_FALSE(r.caught) << "stopped in time at every red";
      EXPECT_TRUE(r.won);
      ASSERT_FALSE(r.warnings.empty());
      for (size_t i = 0; i < r.warnings.size(); ++i) {
        SCOPED_TRACE(i);
        const Reactions::Warning& w = r.warnings[i];
        // The head turns from the frame after the one the warning began in (its tween starts
        // there), and the warning ends exactly with the red light.
        EXPECT_EQ(w.headMovedAt, w.shownAt + 1);
        // The race can be won while a warning shows, and that last warning then never gets its
        // red.
        if (w.redAt >= 0) {
          EXPECT_EQ(w.endedAt, w.redAt);
          // Frame difference turned into seconds. With a lead of 0.5 s that is 30 frames, and the
          // tolerance of a frame and a half accepts 29 to 31.
          EXPECT_NEAR(static_cast<double>(w.redAt - w.shownAt) / 60.0, RedLightLevelController::kDollLead,
                      1.5 / 60.0);
        }
      }
    }
  }
}

TEST(PlayFeel, AfterASearchThePlayerKeepsItsRingAndNumberColourAndTheDeadLoseTheirNumbers) {
  Newcomer game(22);
  RedLightLevelController* race = game.race();
  RedLightRunner* player = race->player.get();
  const auto* ring = player->marker ? player->marker->GetComponentInChildren<engine::Renderer>() : nullptr;
  ASSERT_NE(ring, nullptr) << "the player has a mark at its feet";
  // Copied before the race starts, so a later change to the material cannot change what the ring
  // is compared with.
  const engine::Color mark = ring->sharedMaterial()->color();
  std::vector<engine::Ref<RedLightBot>> bots = race->botSpawner->bots;  // before any leaves the list
  ASSERT_FALSE(bots.empty());
  for (const auto& bot : bots) EXPECT_FALSE(bot->marker) << "bots carry no mark";
  // Play to the end of the first search: the colour reset has run.
  bool searched = false;
  // The first green belongs to the first turn. A green with a higher turn means that a full cycle,
  // search included, is over.
  race->lightActivated.Add(
      [&](LightColor light) { searched |= light == LightColor::Green && race->turn > 1; });
  game.Tap("StartButton");
  // The player is never touched here, so it stands still through the red and is alive for the
  // checks below.
  ASSERT_TRUE(game.harness.RunUntil([&] { return searched; }, 20.0));
  // Compares the material itself, not its colour.
  EXPECT_EQ(player->renderer->sharedMaterial(), race->defaultMaterial) << "the reset is kept";
  // Were the two colours equal, the next check could not tell a swapped ring from an untouched
  // one.
  EXPECT_NE(mark, race->defaultMaterial->color());
  EXPECT_EQ(ring->sharedMaterial()->color(), mark) << "no material swap reached the mark";
  EXPECT_TRUE(ring->gameObject().activeInHierarchy());
  int killed = 0;
  for (const auto& bot : bots) {
    if (!bot) continue;
    EXPECT_NE(bot->infoText->color(), player->infoText->color()) << "the player's number has its own colour";
    // A bot that has been caught but is still active counts as not yet killed, and has to show its
    // number.
    const bool dead = bot->isDied && !bot->isActive;
    killed += dead;
    EXPECT_EQ(bot->infoText->enabled(), !dead) << "a killed runner shows no number";
  }
  // Without a kill the loop above would never have tested a hidden number.
  EXPECT_GT(killed, 0) << "the first red caught someone";
  EXPECT_TRUE(player->infoText->enabled());
}

// Level 1 with seed 11 is also one of the races won above with a release after 0.3 s. Only the
// release delay differs, so the late finger is what changes the outcome.
TEST(PlayFeel, TheRulesAreUnchangedAPlayerStillHoldingAtRedIsCaught) {
  Newcomer game(11);
  const Reactions r = PlayReacting(game, 0.2, 0.6);  // lets go 0.1 s after red came
  EXPECT_TRUE(r.caught) << "no grace period after red";
  EXPECT_FALSE(r.won);
}

TEST(PlayFeel, DoubleTapOnRetryOrDoneLeavesTheNextRaceWaitingInTheMenu) {
  struct Case {
    const char* button;
    bool success;
  };
  for (const Case c : {Case{"RetryButton", false}, Case{"DoneButton", true}}) {
    SCOPED_TRACE(c.button);
    Newcomer game(5);
    game.Tap("StartButton");
    // Ends the race directly and with no delay, since only the finish panel matters here.
    game.manager->gameplayController->FinishGameplay(c.success, 0.0f);
    ASSERT_TRUE(game.harness.RunUntil(
        [&] { return game.state() == (c.success ? GameState::FinishSuccess : GameState::FinishFail); }, 2.0));
    game.harness.RunSeconds(1.0);
    // Two quick taps on the same spot, as a hurried thumb does.
    const engine::Vector2 at = game.Centre(c.button);
    // The taps are 8 frames apart, about 0.13 s. The spot is measured once, before the first of
    // them, so the second lands on whatever has taken the button's place by then.
    game.harness.input().Tap(engine::Time::FrameCount() + 1, at, 3);
    game.harness.input().Tap(engine::Time::FrameCount() + 9, at, 3);
    // Enough frames to play both taps and let a wrongly started race show itself.
    game.harness.StepFrames(20);
    EXPECT_NE(game.state(), GameState::Gameplay) << "the second tap did not start the next race";
    // After done the dummy interstitial may stand over the menu; after retry the menu is up.
    if (!c.success) {
      EXPECT_EQ(game.state(), GameState::Menu);
    }
  }
}

// Each level is built in a game of its own, because the line and the guards belong to the level.
TEST(PlayFeel, GuardsStandJustPastEachLevelsFinishLine) {
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE(level);
    Newcomer game(1, level);
    RedLightLevelController* race = game.race();
    ASSERT_NE(race, nullptr);
    const float line = race->finishController->finishLine->transform().position().z;
    // An empty list would let the loop pass without checking a single guard.
    ASSERT_FALSE(race->finishController->pinkMen.empty());
    for (const auto& guard : race->finishController->pinkMen) {
      // With the line at z = 50 a guard has to stand between 50.5 and 54.
      const float z = guard->transform().position().z;
      EXPECT_GT(z, line + 0.5f) << "outside the course, where runners never reach";
      EXPECT_LT(z, line + 4.0f) << "close enough to guard the line";
    }
  }
}

TEST(PlayFeel, SettingsClickWhenSoundIsOnAndTheSwitchKnobSlides) {
  struct Case {
    const char* name;
    bool sound;
    int clicks;  // the gear, the switch, the close button
  };
  for (const Case c : {Case{"sound on", true, 3}, Case{"sound off", false, 0}}) {
    SCOPED_TRACE(c.name);
    Newcomer game(3);
    // The recording mixer replaces the global one, so each case installs a new one and resets it
    // at its end; clicks of one case are not counted in the next.
    engine::testing::RecordingMixer& mixer = engine::testing::InstallRecordingMixer();
    AudioManager::Instance()->AudioEnabled(c.sound);
    game.Tap("SettingsButton");
    game.harness.StepFrames(10);
    auto* toggle = game.Find("VibrationToggle")->GetComponent<engine::Toggle>();
    auto* knob = game.Find("Knob")->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(toggle->isOn());
    // Position and colour are read before the switch is tapped, as the reference for the off
    // state.
    const float onX = knob->anchoredPosition().x;
    const engine::Color onColour = game.Find("VibrationToggle")->GetComponent<engine::Graphic>()->color();
    game.Tap("VibrationToggle");
    EXPECT_FALSE(toggle->isOn());
    // The tap has run only a few frames, so the knob must have left its place; whether it arrived
    // is checked after another 0.3 s.
    EXPECT_LT(knob->anchoredPosition().x, onX) << "the knob is on its way";
    game.harness.RunSeconds(0.3);
    // The ends mirror each other around the anchor: a knob at 20 when on rests at -20 when off.
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -onX) << "at the off end";
    EXPECT_NE(game.Find("VibrationToggle")->GetComponent<engine::Graphic>()->color(), onColour);
    game.Tap("CloseButton");
    EXPECT_EQ(mixer.Count("Sounds/Click"), c.clicks);
    engine::AudioMixer::Reset();
  }
}

}  // namespace
