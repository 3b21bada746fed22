// Boots the authored main scene headless and walks its states with scripted touches; the race
// itself is played in race_play_test.cpp, here it is ended through the gameplay controller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/save/level_save_data.h"
#include "game/scene/game_templates.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "tests/e2e/authored_game.h"

namespace {

using e2e_testing::AuthoredGame;
using e2e_testing::GameOptions;

// Both ends clear the folder: SetUp removes what an earlier run with the same process id may have
// left, and removing a folder that is not there is no error. A test's local games are destroyed
// before TearDown runs, so nothing of theirs is alive when their folder goes.
class MainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataFolder = std::filesystem::temp_directory_path() / ("redlight-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataFolder);
  }
  void TearDown() override { std::filesystem::remove_all(dataFolder); }
  std::filesystem::path dataFolder;
};

TEST_F(MainSceneTest, BootsThroughLoadingToTheMenuWithTheFirstLevelBuilt) {
  AuthoredGame game(GameOptions().DataFolder(dataFolder));
  ASSERT_TRUE(game.built);
  ASSERT_NE(game.manager, nullptr);
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::None);
  EXPECT_EQ(game.ShownPanel(), "");
  // These are expectations, not assertions, so one run reports every missing object, and the trace
  // names each of them.
  for (const char* name :
       {"StartButton",         "SettingsButton",      "SettingsPopup",     "VibrationToggle",
        "TermsOfUseButton",    "PrivacyPolicyButton", "CloseButton",       "DoneButton",
        "RetryButton",         "EmojiImage",          "ConfettiEffect",    "RedLightPanel",
        "RedLightFinishPanel", "InputHandler",        "AudioManager",      "StartCamera",
        "GameCamera",          "DollCamera",          "PlayerDeathCamera", "MainCamera"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(game.Find(name), nullptr);
  }

  // One step takes the game from None to Loading. The level must not exist yet, because it is
  // built only by the time the menu comes.
  game.harness.Step();
  EXPECT_EQ(game.states, (std::vector<GameState>{GameState::Loading}));
  EXPECT_EQ(game.ShownPanel(), "LoadingPanel");
  EXPECT_FALSE(game.levels().activeLevel);
  // Read after the step, so the wait is measured from the frame that entered Loading and not from
  // the boot.
  const double loadingShown = engine::Time::GameTime();

  // The limit leaves a second over the expected wait, so a wait that is slightly wrong fails the
  // exact check below with its measured value and does not merely time out here.
  ASSERT_TRUE(game.RunUntilState(GameState::Menu, 4.0));
  EXPECT_NEAR(engine::Time::GameTime() - loadingShown, 3.0, 1e-6) << "a 3 s wait ends on its 180th frame";
  EXPECT_EQ(game.ShownPanel(), "MenuPanel");
  ASSERT_TRUE(game.levels().activeLevel);
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 1");
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
  EXPECT_EQ(game.harness.log().Count(engine::LogType::Error), 0u);
}

TEST_F(MainSceneTest, WinThenDoneAndLossThenRetryNeverPassThroughLoading) {
  AuthoredGame game(GameOptions().DataFolder(dataFolder));
  ASSERT_TRUE(game.built);
  game.harness.Step();
  ASSERT_TRUE(game.RunUntilState(GameState::Menu, 4.0));

  game.Tap("StartButton");
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Gameplay);
  EXPECT_EQ(game.ShownPanel(), "GameplayPanel");
  game.FinishRace(true);
  // No frame runs between the end of the race and this line, so the level has to be saved inside
  // that call and not when the success panel appears.
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);  // advanced at once
  game.harness.Step();
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Gameplay);  // the announcement waits 2 s
  ASSERT_TRUE(game.RunUntilState(GameState::FinishSuccess, 2.5));
  EXPECT_EQ(game.ShownPanel(), "FinishSuccessPanel");

  game.Tap("DoneButton");
  // The menu is checked only after the interstitial that follows Done has been closed.
  game.CloseDummyInterstitial();
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(game.ShownPanel(), "MenuPanel");
  ASSERT_TRUE(game.levels().activeLevel);
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 2");

  game.Tap("StartButton");
  game.FinishRace(false);
  // A loss gets a longer limit than the 2.5 s given to the win above.
  ASSERT_TRUE(game.RunUntilState(GameState::FinishFail, 4.5));
  EXPECT_EQ(game.ShownPanel(), "FinishFailPanel");
  // The loss must leave the stored level where the win put it, which is why the retry below builds
  // Level 2 again.
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
  game.Tap("RetryButton");
  EXPECT_EQ(game.ShownPanel(), "MenuPanel");
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 2");
  // The list runs from the first frame on, so a second Loading between a finish and the menu would
  // show up as an extra entry, even if it lasted a single frame.
  EXPECT_EQ(game.states,
            (std::vector<GameState>{GameState::Loading, GameState::Menu, GameState::Gameplay,
                                    GameState::FinishSuccess, GameState::Menu, GameState::Gameplay,
                                    GameState::FinishFail, GameState::Menu}));
  // Whether built after loading or by the done and retry buttons, a level starts (and says so)
  // on the frame after it was built behind the menu.
  game.harness.Step();
  // Asserted, because the loop below indexes the frames. Three levels are expected: one after
  // loading, one after Done and one after Retry.
  ASSERT_EQ(game.levelCreatedFrames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(game.levelCreatedFrames[i], game.menuFrames[i] + 1) << i;
}

// The inner scope destroys the first game before the second one boots. The two are given the same
// data folder, and that is how the level reaches the second. The save happens at the win, so the
// interstitial after Done can stay open here.
TEST_F(MainSceneTest, ProgressSurvivesARestartOfTheWorld) {
  {
    AuthoredGame game(GameOptions().DataFolder(dataFolder));
    game.harness.Step();
    ASSERT_TRUE(game.RunUntilState(GameState::Menu, 4.0));
    game.Tap("StartButton");
    game.FinishRace(true);
    ASSERT_TRUE(game.RunUntilState(GameState::FinishSuccess, 2.5));
    game.Tap("DoneButton");
  }
  AuthoredGame again(GameOptions().DataFolder(dataFolder));
  again.harness.Step();
  ASSERT_TRUE(again.RunUntilState(GameState::Menu, 4.0));
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
  EXPECT_EQ(again.levels().activeLevel->gameObject().name(), "Level 2");
}

}  // namespace
