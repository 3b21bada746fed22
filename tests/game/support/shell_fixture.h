#pragma once
// A game manager with its gameplay controller and level controller over test levels ("Level
// <id>" templates of a TestLevel), without panels: the state machine alone.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/haptics.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "tests/game/support/temp_assets.h"
#include "tests/support/world_test.h"

namespace game_testing {

class TestLevel : public Level::LevelManager {
 public:
  void StartLevel() override { ++starts; }
  int starts = 0;
};

// Writes a level table for ids 1..count and one TestLevel template, and registers its builder.
void WriteTestLevels(TempAssets& assets, int count);

class ShellFixture : public engine::testing::WorldTest {
 protected:
  void SetUp() override;
  // Creates the manager objects (not started yet: the next frame starts them).
  void CreateShell(const std::string& levelOrder = "1,2,3");
  // The ID of the live level, or -1.
  int32_t LiveLevelId() const;

  TempAssets assets;
  GameManager* manager = nullptr;
  GameplayController* gameplay = nullptr;
  LevelController* levels = nullptr;
  engine::FakeHaptics* haptics = nullptr;
  std::vector<GameState> states;  // every new state raised
};

}  // namespace game_testing
