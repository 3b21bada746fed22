/*
 * Checks that a gameplay panel shows and binds its HUD when a level starts, not when it is built,
 * and that destroying the panel removes its listener from the level event.
 */
#include "game/ui/panels/gameplay_panel.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/level/level_manager.h"
#include "tests/support/world_test.h"

namespace {

class TestHud : public UI::Panels::MiniGameHud {
 public:
  void Init(Level::LevelManager& level) override { bound = &level; }
  Level::LevelManager* bound = nullptr;
};

class TestLevel : public Level::LevelManager {
 public:
  void StartLevel() override {}
};

using GameplayPanelTest = engine::testing::WorldTest;

TEST_F(GameplayPanelTest, EachStartedLevelShowsAndBindsItsHud) {
  engine::GameObject* panelObject;
  TestHud* hud;
  {
    engine::BuildScope scope(world());
    panelObject = world().CreateObject("GameplayPanel");
    panelObject->AddComponent<engine::CanvasGroup>();
    hud = world().CreateObject("RedLightPanel", panelObject)->AddComponent<TestHud>();
    // The HUD reference is set while the scope is still open; by the time it closes the HUD is
    // inactive, before any frame has run.
    panelObject->AddComponent<UI::Panels::GameplayPanel>()->redLightPanel = hud;
  }
  EXPECT_FALSE(hud->gameObject().activeSelf());
  auto* level = world().CreateObject("Level 1")->AddComponent<TestLevel>();
  EXPECT_EQ(hud->bound, nullptr);  // a level starts on the frame after it was built
  Step();
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_EQ(hud->bound, level);
  // OnLevelCreated is static and outlives this panel, so a listener left on it would carry over
  // into later tests.
  engine::DestroyImmediate(panelObject);
  EXPECT_FALSE(Level::LevelManager::OnLevelCreated.HasListeners());
}

}  // namespace
