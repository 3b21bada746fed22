// The authored main scene over damaged level data still boots to a usable menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/scene/game_templates.h"
#include "tests/game/support/temp_assets.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_harness.h"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Breaks one authored file of a copy of the assets.
using Damage = void (*)(game_testing::TempAssets&);

// Each case damages one asset in a fresh copy, boots the main scene and expects the menu, no
// active level and a log entry naming the cause.
TEST(BadAssets, DamagedLevelDataLeavesNoLevelButAUsableMenu) {
  struct Case {
    const char* name;
    Damage damage;
    const char* logged;
  } cases[] = {
      {"malformed table",
       [](game_testing::TempAssets& a) {
         a.Write("LevelInfo.json", "{\"levelInfos\": [\n {\"id\": \"1\",, }]}");
       },
       "LevelInfo.json at line 2, column"},
      {"missing template",
       [](game_testing::TempAssets& a) { std::filesystem::remove(a.root() / "Levels/RedLight01.json"); },
       "RedLight01"},
      {"only an unknown id in the order",
       [](game_testing::TempAssets& a) {
         std::string scene = ReadFile(a.root() / "Scenes/Main.json");
         const std::string order = "\"1, 2, 3, 4, 5, 6, 7\"";
         // The searched text must match the authored scene character for character: if find fails,
         // it returns npos and replace throws std::out_of_range.
         scene.replace(scene.find(order), order.size(), "\"9\"");
         // Random mode is turned off as well, so that no level can be drawn in place of the
         // unknown one. 22 is the length of the searched text.
         scene.replace(scene.find("\"isRandomActive\": true"), 22, "\"isRandomActive\": false");
         a.Write("Scenes/Main.json", scene);
       },
       "Invalid level id: 9"},
  };
  const std::filesystem::path authored = engine::testing::AssetsDir();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::WorldHarness harness;
    game_testing::TempAssets assets;
    std::filesystem::copy(
        authored, assets.root(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The damage has to follow the copy, which overwrites existing files, and precede the scene
    // load, which reads them.
    c.damage(assets);
    Game::RegisterGameTemplates();
    ASSERT_TRUE(Game::LoadMainScene(harness.world()));
    GameManager* manager = GameManager::Instance();
    harness.Step();
    ASSERT_TRUE(harness.RunUntil([&] { return manager->CurrentGameState() == GameState::Menu; }, 4.0));
    EXPECT_FALSE(manager->gameplayController->levelController->activeLevel);
    EXPECT_TRUE(harness.log().ContainsSubstring(c.logged));
    // Starting to play with no active level must still change the state.
    manager->StartGameplay();
    EXPECT_EQ(manager->CurrentGameState(), GameState::Gameplay);
  }
}

}  // namespace
