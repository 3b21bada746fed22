/*
 * Checks the game state machine and how it works with gameplay, levels, haptics and stored
 * settings. CreateShell builds the objects, the first Step moves the state from None to Loading,
 * and InitializeAfterLoading builds the level and opens the menu. From there gameplay starts, ends
 * in success or failure, and returns to the menu through FullyFinishGameplay or RetryGameplay. The
 * fixture records state changes and played haptics, so tests can compare whole sequences,
 * including what happens before what.
 */
#include "game/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/services/application.h"
#include "engine/services/debug_panel.h"
#include "game/player_pref_keys.h"
#include "game/remote_configs.h"
#include "game/save/level_save_data.h"
#include "tests/game/support/shell_fixture.h"

namespace {

using engine::HapticPattern;
using game_testing::ShellFixture;

using GameManagerTest = ShellFixture;

TEST_F(GameManagerTest, StartEntersLoadingAndLoadingFinishedBuildsTheLevelBehindTheMenu) {
  CreateShell();
  EXPECT_EQ(manager->CurrentGameState(), GameState::None);
  EXPECT_EQ(GameManager::Instance(), manager);
  Step();
  EXPECT_EQ(states, (std::vector<GameState>{GameState::Loading}));
  EXPECT_FALSE(manager->IsLoadingFinished());
  // -1 means that no level is live yet; loading has to finish before one is built.
  EXPECT_EQ(LiveLevelId(), -1);
  // Set before InitializeAfterLoading, which passes the value on to the application.
  RemoteConfigs::TargetFrameRate = 45;
  manager->InitializeAfterLoading();
  EXPECT_EQ(engine::Application::Current().targetFrameRate(), 45);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
  EXPECT_TRUE(manager->IsLoadingFinished());
  EXPECT_EQ(LiveLevelId(), 1);
}

TEST_F(GameManagerTest, FirstLaunchReadsVibrationAsOnWithoutWritingIt) {
  // Haptics begin switched off, so finding them on later proves that startup applied the default.
  engine::Haptics::SetEnabled(false);
  CreateShell();
  Step();
  EXPECT_TRUE(manager->IsVibrationEnabled());
  EXPECT_TRUE(engine::Haptics::enabled());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefKeys::IsVibrationEnabled));
}

TEST_F(GameManagerTest, VibrationWritesOnlyWhenTheValueChanges) {
  struct Case {
    const char* name;
    int stored;  // -1: no key
    bool write;
    bool expectWritten;
  } cases[] = {
      {"same as the default", -1, true, false},
      {"off from the default", -1, false, true},
      {"same as stored off", 0, false, false},
      {"on from stored off", 0, true, true},
  };
  CreateShell();
  Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();
    if (c.stored >= 0) engine::PlayerPrefs::SetInt(PlayerPrefKeys::IsVibrationEnabled, c.stored);
    // Mirrors how the setting is read: a missing key, shown as -1, counts as on, and a stored 0 as
    // off.
    const bool before = c.stored != 0;
    engine::Haptics::SetEnabled(before);
    int writes = 0;
    // Subscribed after the setup writes above, so that only writes from the call under test are
    // counted. The listener holds a reference to the local counter and must be removed before the
    // pass ends.
    auto token =
        engine::PlayerPrefs::Written().Add([&](std::string_view, const engine::Value&) { ++writes; });
    manager->SetIsVibrationEnabled(c.write);
    engine::PlayerPrefs::Written().Remove(token);
    EXPECT_EQ(writes, c.expectWritten ? 1 : 0);
    EXPECT_EQ(engine::Haptics::enabled(), c.expectWritten ? c.write : before);
    EXPECT_EQ(manager->IsVibrationEnabled(), c.write);
  }
}

TEST_F(GameManagerTest, EqualStateStillRaisesTheChange) {
  CreateShell();
  Step();
  std::vector<std::pair<GameState, GameState>> seen;
  // Added after the first Step, so the change from None to Loading is not among the recorded
  // pairs.
  manager->OnGameStateChanged.Add([&](GameState a, GameState b) { seen.emplace_back(a, b); });
  manager->ChangeCurrentGameState(GameState::Loading);
  EXPECT_EQ(seen, (std::vector<std::pair<GameState, GameState>>{{GameState::Loading, GameState::Loading}}));
}

TEST_F(GameManagerTest, GameplayStartedListenersRunBeforeTheStateChange) {
  CreateShell();
  Step();
  manager->InitializeAfterLoading();
  GameState seenAtStart = GameState::None;
  // The listener samples the state while the start event is running; it still sees Menu, because
  // the switch to Gameplay comes afterwards.
  gameplay->OnGameplayStarted.Add([&] { seenAtStart = manager->CurrentGameState(); });
  manager->StartGameplay();
  EXPECT_EQ(seenAtStart, GameState::Menu);
  EXPECT_TRUE(gameplay->IsActive);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
}

TEST_F(GameManagerTest, DelayedWinAdvancesAtOnceAndFinishesOnRealTimeEvenWhenFrozen) {
  CreateShell();
  Step();
  manager->InitializeAfterLoading();
  manager->StartGameplay();
  std::vector<std::string> order;
  gameplay->OnGameplayFinished.Add(
      [&](bool) { order.push_back("event, haptics so far " + std::to_string(haptics->played.size())); });
  // The win clears IsActive and stores level 2 at once. The callback, the event, the haptics and
  // the state change wait for the 2 seconds.
  gameplay->FinishGameplay(true, 2.0f, [&] { order.push_back("onFinished"); });
  EXPECT_FALSE(gameplay->IsActive);
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
  // Showing the debug panel sets the time scale to 0, so the finish can arrive only if the delay
  // ignores scaled time.
  engine::DebugPanel::SetVisible(true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  // 1.9 seconds stops just short of the 2 second delay, and the further 0.2 passes it, so the two
  // checks bracket the moment of finishing.
  RunSeconds(1.9);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
  RunSeconds(0.2);
  EXPECT_EQ(manager->CurrentGameState(), GameState::FinishSuccess);
  // The callback runs first, then the event, and the success haptic last, which is why the event
  // still counts 0.
  EXPECT_EQ(order, (std::vector<std::string>{"onFinished", "event, haptics so far 0"}));
  EXPECT_EQ(haptics->played, (std::vector<HapticPattern>{HapticPattern::Success}));
  engine::DebugPanel::SetVisible(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, ImmediateLossPlaysHapticsBeforeTheEvent) {
  CreateShell();
  Step();
  manager->InitializeAfterLoading();
  size_t hapticsAtEvent = 0;
  gameplay->OnGameplayFinished.Add([&](bool) { hapticsAtEvent = haptics->played.size(); });
  gameplay->FinishGameplay(false);
  // Without a delay the order is the reverse of the delayed win: the haptic has already played
  // when the event runs.
  EXPECT_EQ(hapticsAtEvent, 1u);
  EXPECT_EQ(haptics->played, (std::vector<HapticPattern>{HapticPattern::Failure}));
  EXPECT_EQ(manager->CurrentGameState(), GameState::FinishFail);
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
}

TEST_F(GameManagerTest, DoneBuildsTheNextLevelAndRetryTheSameWithoutLoading) {
  CreateShell();
  Step();
  manager->InitializeAfterLoading();
  Step();
  manager->StartGameplay();
  gameplay->FinishGameplay(true, 2.0f);
  RunSeconds(2.1);
  manager->FullyFinishGameplay();
  EXPECT_EQ(LiveLevelId(), 2);
  Step();
  manager->StartGameplay();
  gameplay->FinishGameplay(false, 4.0f);
  RunSeconds(4.1);
  EXPECT_EQ(manager->CurrentGameState(), GameState::FinishFail);
  // Cleared by hand so that the true expected below can come only from RetryGameplay.
  gameplay->IsActive = false;
  manager->RetryGameplay();
  EXPECT_TRUE(gameplay->IsActive);
  EXPECT_EQ(LiveLevelId(), 2);
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2) << "a retry keeps the stored level";
  Step();
  // Levels replaced by Done and Retry must not pile up under the controller.
  EXPECT_EQ(levels->gameObject().childCount(), 1);
  // Loading appears once: both ways out of a finished game lead straight to Menu.
  EXPECT_EQ(states, (std::vector<GameState>{GameState::Loading, GameState::Menu, GameState::Gameplay,
                                            GameState::FinishSuccess, GameState::Menu, GameState::Gameplay,
                                            GameState::FinishFail, GameState::Menu}));
}

TEST_F(GameManagerTest, PrevLevelStepsBackAndReportsASuccess) {
  // Stored before the shell exists, so that the level controller starts from level 3.
  Save::LevelSaveData::SetLevel(3);
  CreateShell();
  Step();
  // Called without a started game. It reports success like a win, but the stored level goes down
  // from 3 to 2 instead of up.
  gameplay->PrevLevel();
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
  EXPECT_EQ(manager->CurrentGameState(), GameState::FinishSuccess);
  EXPECT_EQ(haptics->played, (std::vector<HapticPattern>{HapticPattern::Success}));
}

TEST_F(GameManagerTest, MissingReferencesAreLoggedNotFollowed) {
  CreateShell();
  // Both links are cut before the first Step. Each method must log the absent reference under its
  // own name, and loading must still reach the menu.
  manager->gameplayController = nullptr;
  gameplay->levelController = nullptr;
  Step();
  manager->InitializeAfterLoading();
  gameplay->NextLevel();
  EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
  EXPECT_TRUE(log().ContainsSubstring("GameManager.InitializeAfterLoading: no gameplay controller"));
  EXPECT_TRUE(log().ContainsSubstring("GameplayController.NextLevel: no level controller"));
}

}  // namespace
