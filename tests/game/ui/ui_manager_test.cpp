/*
 * Loads the main scene and checks how the game state drives the panels: the loading time, the
 * order of hiding and showing, the settings popup, the start button and the success animation.
 * Tests change the state through the manager or queue taps at a widget's centre, then step frames
 * so that the input is handled. A last test installs recording hooks and checks the order in which
 * the shell calls them.
 */
#include "game/ui/panels/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/player_pref_keys.h"
#include "game/scene/game_templates.h"
#include "game/ui/panels/finish_success_panel.h"
#include "game/ui/panels/loading_panel.h"
#include "game/ui/panels/menu_panel.h"
#include "game/ui/panels/settings_popup.h"
#include "game/ui/panels/ui_panel.h"
#include "tests/support/world_test.h"

namespace {

using engine::testing::AtFrame;

// The authored main scene, stepped by hand.
class UiManagerTest : public engine::testing::WorldTest {
 protected:
  // The templates are registered before the scene is loaded, and the manager and canvas are looked
  // up only afterwards. A fatal failure here makes the test body be skipped, so tests can use
  // manager and ui unchecked.
  void SetUp() override {
    Game::RegisterGameTemplates();
    ASSERT_TRUE(Game::LoadMainScene(world()));
    manager = GameManager::Instance();
    ui = Find("Canvas")->GetComponent<UIManager>();
    ASSERT_NE(ui, nullptr);
  }
  engine::GameObject* Find(const char* name) { return world().activeScene().Find(name); }
  template <class T>
  T& Get(const char* name) {
    // Neither lookup is checked: the name must exist in the active scene and its object must carry
    // a T.
    return *Find(name)->GetComponent<T>();
  }
  engine::Vector2 Centre(const char* name) {
    engine::Vector3 corners[4];
    Get<engine::RectTransform>(name).GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (30, 60)
    // give (20, 40).
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  void ToMenu() {
    Step();
    ASSERT_TRUE(harness.RunUntil([&] { return manager->CurrentGameState() == GameState::Menu; }, 4.0));
  }

  GameManager* manager = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(UiManagerTest, MenuComesExactlyTheLoadingDurationAfterTheLoadingPanel) {
  auto& loading = Get<UI::Panels::LoadingPanel>("LoadingPanel");
  loading.loadingDuration = 1.0f;
  // The panel is up after this first frame, at 0.25 s. Three frames at 4 per second bring 0.75 s
  // of its 1 s, and the fourth reaches exactly 1 s. Quarter seconds are exact in binary, so
  // rounding cannot move the change by a frame.
  Step(0.25);
  ASSERT_TRUE(loading.IsShown());
  StepFrames(3, 4.0);  // 0.75 s more
  EXPECT_EQ(manager->CurrentGameState(), GameState::Loading);
  Step(0.25);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
  EXPECT_EQ(Get<UI::Panels::MenuPanel>("MenuPanel").GameManager(), manager);
}

TEST_F(UiManagerTest, StateChangesHideTheOldPanelBeforeShowingTheNew) {
  ToMenu();
  std::vector<std::string> events;
  // Listening begins only once the menu is up, so the loading panel's own events stay out of the
  // list. The name is captured by value because the local ends with each pass.
  for (auto& panel : ui->allPanels) {
    const std::string name = panel->gameObject().name();
    panel->OnPanelShown.Add([&events, name] { events.push_back("show " + name); });
    panel->OnPanelHidden.Add([&events, name] { events.push_back("hide " + name); });
  }
  manager->ChangeCurrentGameState(GameState::FinishFail);
  // Entering the same state again is not ignored: the panel hides and shows once more. None then
  // hides it and shows nothing, which gives five events for three calls.
  manager->ChangeCurrentGameState(GameState::FinishFail);
  manager->ChangeCurrentGameState(GameState::None);
  EXPECT_EQ(events,
            (std::vector<std::string>{"hide MenuPanel", "show FinishFailPanel", "hide FinishFailPanel",
                                      "show FinishFailPanel", "hide FinishFailPanel"}));
  const auto& group = Get<engine::CanvasGroup>("FinishFailPanel");
  EXPECT_EQ(group.alpha(), 0.0f);
  EXPECT_FALSE(group.interactable());
  EXPECT_FALSE(group.blocksRaycasts());
}

TEST_F(UiManagerTest, OpeningSettingsKeepsTheStoredVibrationAndTogglingWhileOpenWritesIt) {
  ToMenu();
  engine::PlayerPrefs::SetInt(PlayerPrefKeys::IsVibrationEnabled, 0);
  auto& popup = Get<UI::Panels::SettingsPopup>("SettingsPopup");
  auto& toggle = Get<engine::Toggle>("VibrationToggle");
  EXPECT_FALSE(popup.IsShown());
  // This leaves the widget on while the stored value is 0, so opening the popup has to bring the
  // stored value into the toggle without writing the widget's old value back.
  toggle.SetIsOn(true);  // closed: not written
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, -1), 0);
  // The tap is queued for the coming frame, and two frames are stepped before its effect is
  // checked.
  harness.input().Tap(engine::Time::FrameCount() + 1, Centre("SettingsButton"));
  StepFrames(2);
  ASSERT_TRUE(popup.IsShown());
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, -1), 0);
  harness.input().Tap(engine::Time::FrameCount() + 1, Centre("VibrationToggle"));
  StepFrames(2);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, -1), 1);
  EXPECT_TRUE(harness.haptics().enabled());
  harness.input().Tap(engine::Time::FrameCount() + 1, Centre("CloseButton"));
  StepFrames(2);
  EXPECT_FALSE(popup.IsShown());
}

TEST_F(UiManagerTest, StartButtonStartsOnTouchDownOnlyWhileTheMenuIsShown) {
  const engine::Vector2 start = Centre("StartButton");
  Step();
  // This press falls on the start button's place while loading is still on, so it must not start
  // the game.
  harness.input().Press(AtFrame(engine::Time::FrameCount() + 1), start);
  StepFrames(2);
  EXPECT_EQ(manager->CurrentGameState(), GameState::Loading);  // the menu is hidden
  // Ends the first touch, so that the press after the menu appears is a new touch-down.
  harness.input().Release(AtFrame(engine::Time::FrameCount() + 1), start);
  ASSERT_TRUE(harness.RunUntil([&] { return manager->CurrentGameState() == GameState::Menu; }, 4.0));
  harness.input().Press(AtFrame(engine::Time::FrameCount() + 1), start);
  Step();
  EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);  // before any release
}

TEST_F(UiManagerTest, LeavingTheSuccessPanelPutsTheEmojiBack) {
  ToMenu();
  auto& emoji = Get<engine::Image>("EmojiImage").transform();
  // The resting place is read before the success panel is first shown, as the animation moves this
  // same transform.
  const engine::Vector3 rest = emoji.localPosition();
  manager->ChangeCurrentGameState(GameState::FinishSuccess);
  RunSeconds(0.8);
  EXPECT_GT(emoji.localPosition().y, rest.y + 50.0f);
  EXPECT_GT(emoji.localScale().x, 1.0f);
  // No frame is stepped before the checks below, so position, scale and rotation have to be reset
  // within the state change itself.
  manager->ChangeCurrentGameState(GameState::Menu);
  EXPECT_EQ(emoji.localPosition(), rest);
  EXPECT_EQ(emoji.localScale(), engine::Vector3(1.0f));
  EXPECT_EQ(emoji.localEulerAngles(), engine::Vector3(0.0f));
  // After one frame the emoji is less than 5 units up, where the first run had passed 50: the
  // animation begins anew instead of resuming.
  manager->ChangeCurrentGameState(GameState::FinishSuccess);
  Step();
  EXPECT_LT(emoji.localPosition().y - rest.y, 5.0f);  // a new loop from the resting place
}

}  // namespace

namespace {

// Records the calls the shell makes out of itself.
class RecordingHooks : public ShellHooks {
 public:
  explicit RecordingHooks(std::vector<std::string>& calls, bool fetched) : _calls(calls), _fetched(fetched) {}
  bool IsRemoteFetched() override {
    _calls.push_back("IsRemoteFetched");
    return _fetched;
  }
  void OnGameManagerStarted(GameManager&) override { _calls.push_back("started"); }
  // The state name is recorded at the moment of the call, so "loaded in Loading" proves that the
  // hook runs before the state moves on.
  void OnLoadingCompleted(GameManager& m) override {
    _calls.push_back("loaded in " + std::string(ToString(m.CurrentGameState())));
  }
  void OnFullyFinishGameplay(GameManager& m) override {
    _calls.push_back("done in " + std::string(ToString(m.CurrentGameState())));
  }
  void OnSuccessPanelShown(UI::Panels::FinishSuccessPanel&) override { _calls.push_back("success shown"); }
  void OnSuccessPanelHidden(UI::Panels::FinishSuccessPanel&) override { _calls.push_back("success hidden"); }

 private:
  std::vector<std::string>& _calls;
  bool _fetched;
};

TEST_F(UiManagerTest, HooksRunAtTheirPointsAndAnUnfetchedConfigExtendsLoadingOnce) {
  std::vector<std::string> calls;
  // The hooks go in before the first frame, otherwise the "started" call would be missed.
  manager->SetHooks(std::make_unique<RecordingHooks>(calls, false));
  Step();
  const double shown = engine::Time::GameTime();
  ASSERT_TRUE(harness.RunUntil([&] { return manager->CurrentGameState() == GameState::Menu; }, 7.0));
  // IsRemoteFetched is asked once and answers false, which brings loading to about 6 s in all. The
  // tolerance is two and a half frames at 60 per second, about 0.042 s.
  EXPECT_NEAR(engine::Time::GameTime() - shown, 6.0, 2.5 / 60.0);  // one frame of rounding per wait
  manager->StartGameplay();
  manager->gameplayController->FinishGameplay(true);
  // The hook reports while the state is still FinishSuccess and before the success panel hides.
  // The fail and the retry after it add no entries of their own.
  manager->FullyFinishGameplay();
  manager->ChangeCurrentGameState(GameState::FinishFail);
  manager->RetryGameplay();
  EXPECT_EQ(calls, (std::vector<std::string>{"started", "IsRemoteFetched", "loaded in Loading",
                                             "success shown", "done in FinishSuccess", "success hidden"}));
}

}  // namespace
