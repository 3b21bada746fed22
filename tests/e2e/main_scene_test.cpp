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
#include "tests/support/world_harness.h"

namespace {

using engine::testing::AtFrame;

const char* const kPanels[] = {"LoadingPanel", "MenuPanel", "GameplayPanel", "FinishSuccessPanel",
                               "FinishFailPanel"};

// The authored main scene in a fresh world, over the preferences of a data folder.
class MainScene {
 public:
  explicit MainScene(const std::filesystem::path& dataFolder) {
    engine::PlayerPrefs::Install(engine::PreferenceStore::OpenInFolder(dataFolder));
    Game::RegisterGameTemplates();
    built = Game::LoadMainScene(harness.world());
    manager = GameManager::Instance();
    if (manager)
      manager->OnGameStateChanged.Add([this](GameState, GameState now) {
        states.push_back(now);
        if (now == GameState::Menu) menuFrames.push_back(engine::Time::FrameCount());
      });
    Level::LevelManager::OnLevelCreated.Add(
        [this](Level::LevelManager*) { levelCreatedFrames.push_back(engine::Time::FrameCount()); });
  }

  engine::GameObject* Find(const std::string& name) { return harness.world().activeScene().Find(name); }
  LevelController& levels() { return *manager->gameplayController->levelController; }
  // The panel whose canvas group is fully shown; "" when none, "several" when more than one.
  std::string ShownPanel() {
    std::string shown;
    for (const char* name : kPanels) {
      auto* group = Find(name)->GetComponent<engine::CanvasGroup>();
      if (group->alpha() == 1.0f && group->blocksRaycasts()) shown = shown.empty() ? name : "several";
    }
    return shown;
  }
  // Taps the centre of a UI object now (touch-down next frame, release the frame after).
  void Tap(const std::string& name) {
    auto* rect = Find(name)->GetComponent<engine::RectTransform>();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    harness.input().Tap(engine::Time::FrameCount() + 1, centre);
    harness.StepFrames(2);
  }
  // Ends the running race the way the race does when the player wins or loses.
  void FinishRace(bool success) {
    manager->gameplayController->FinishGameplay(success, success ? 2.0f : 4.0f);
  }
  // Closes the dummy interstitial that done asked for (game time stands still while it is up).
  void CloseDummyInterstitial() {
    auto* ads = Orvane::MarketingSDK::Core::MarketingSDK::Ads();
    using Orvane::MarketingSDK::Dummy::Ads::DummyAdPlatform;
    auto* dummy = ads ? dynamic_cast<DummyAdPlatform*>(ads->adPlatform.get()) : nullptr;
    if (dummy && dummy->InterstitialView()) dummy->InterstitialView()->OnCloseButtonClicked();
  }
  bool RunUntilState(GameState state, double seconds) {
    return harness.RunUntil([&] { return manager->CurrentGameState() == state; }, seconds);
  }

  engine::testing::WorldHarness harness;
  bool built = false;
  GameManager* manager = nullptr;
  std::vector<GameState> states;
  std::vector<int64_t> menuFrames, levelCreatedFrames;  // frame counters of each
};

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
  MainScene game(dataFolder);
  ASSERT_TRUE(game.built);
  ASSERT_NE(game.manager, nullptr);
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::None);
  EXPECT_EQ(game.ShownPanel(), "");
  for (const char* name :
       {"StartButton",         "SettingsButton",      "SettingsPopup",     "VibrationToggle",
        "TermsOfUseButton",    "PrivacyPolicyButton", "CloseButton",       "DoneButton",
        "RetryButton",         "EmojiImage",          "ConfettiEffect",    "RedLightPanel",
        "RedLightFinishPanel", "InputHandler",        "AudioManager",      "StartCamera",
        "GameCamera",          "DollCamera",          "PlayerDeathCamera", "MainCamera"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(game.Find(name), nullptr);
  }

  game.harness.Step();
  EXPECT_EQ(game.states, (std::vector<GameState>{GameState::Loading}));
  EXPECT_EQ(game.ShownPanel(), "LoadingPanel");
  EXPECT_FALSE(game.levels().activeLevel);
  const double loadingShown = engine::Time::GameTime();

  ASSERT_TRUE(game.RunUntilState(GameState::Menu, 4.0));
  EXPECT_NEAR(engine::Time::GameTime() - loadingShown, 3.0, 1e-6) << "a 3 s wait ends on its 180th frame";
  EXPECT_EQ(game.ShownPanel(), "MenuPanel");
  ASSERT_TRUE(game.levels().activeLevel);
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 1");
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
  EXPECT_EQ(game.harness.log().Count(engine::LogType::Error), 0u);
}

TEST_F(MainSceneTest, WinThenDoneAndLossThenRetryNeverPassThroughLoading) {
  MainScene game(dataFolder);
  ASSERT_TRUE(game.built);
  game.harness.Step();
  ASSERT_TRUE(game.RunUntilState(GameState::Menu, 4.0));

  game.Tap("StartButton");
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Gameplay);
  EXPECT_EQ(game.ShownPanel(), "GameplayPanel");
  game.FinishRace(true);
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);  // advanced at once
  game.harness.Step();
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Gameplay);  // the announcement waits 2 s
  ASSERT_TRUE(game.RunUntilState(GameState::FinishSuccess, 2.5));
  EXPECT_EQ(game.ShownPanel(), "FinishSuccessPanel");

  game.Tap("DoneButton");
  game.CloseDummyInterstitial();
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(game.ShownPanel(), "MenuPanel");
  ASSERT_TRUE(game.levels().activeLevel);
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 2");

  game.Tap("StartButton");
  game.FinishRace(false);
  ASSERT_TRUE(game.RunUntilState(GameState::FinishFail, 4.5));
  EXPECT_EQ(game.ShownPanel(), "FinishFailPanel");
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
  game.Tap("RetryButton");
  EXPECT_EQ(game.ShownPanel(), "MenuPanel");
  EXPECT_EQ(game.levels().activeLevel->gameObject().name(), "Level 2");
  EXPECT_EQ(game.states,
            (std::vector<GameState>{GameState::Loading, GameState::Menu, GameState::Gameplay,
                                    GameState::FinishSuccess, GameState::Menu, GameState::Gameplay,
                                    GameState::FinishFail, GameState::Menu}));
  // Whether built after loading or by the done and retry buttons, a level starts (and says so)
  // on the frame after it was built behind the menu.
  game.harness.Step();
  ASSERT_EQ(game.levelCreatedFrames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(game.levelCreatedFrames[i], game.menuFrames[i] + 1) << i;
}

TEST_F(MainSceneTest, ProgressSurvivesARestartOfTheWorld) {
  {
    MainScene game(dataFolder);
    game.harness.Step();
    ASSERT_TRUE(game.RunUntilState(GameState::Menu, 4.0));
    game.Tap("StartButton");
    game.FinishRace(true);
    ASSERT_TRUE(game.RunUntilState(GameState::FinishSuccess, 2.5));
    game.Tap("DoneButton");
  }
  MainScene again(dataFolder);
  again.harness.Step();
  ASSERT_TRUE(again.RunUntilState(GameState::Menu, 4.0));
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
  EXPECT_EQ(again.levels().activeLevel->gameObject().name(), "Level 2");
}

}  // namespace
