/*
 * Builds a game manager, gameplay controller and level controller in code over level files in a
 * temporary resources root. SetUp writes the files first, then a test calls CreateShell, whose
 * level data uses the same ids 1 to 5 as the table. State changes raised after that collect in
 * states. LiveLevelId reads the level controller, so it needs CreateShell to have run.
 */
#include "tests/game/support/shell_fixture.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/data/templates.h"
#include "game/level/runtime_level_creator.h"

namespace game_testing {

void WriteTestLevels(TempAssets& assets, int count) {
  std::string table = R"({"levelInfos": [)";
  // The comma goes before every entry but the first, which keeps the array valid JSON; doubled
  // braces are fmt's escape for literal ones.
  for (int id = 1; id <= count; ++id)
    table += fmt::format(R"({}{{"id": "{}", "name": "Test"}})", id > 1 ? "," : "", id);
  assets.Write("LevelInfo.json", table + "]}");
  assets.Write("Levels/Test.json", R"({"template": "TestLevel"})");
  engine::Templates::RegisterBuilder("TestLevel", [](const nlohmann::json&, engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("Test", parent);
    root->AddComponent<TestLevel>();
    return root;
  });
}

void ShellFixture::SetUp() {
  WriteTestLevels(assets, 5);
  haptics = &harness.haptics();
}

void ShellFixture::CreateShell(const std::string& levelOrder) {
  engine::BuildScope scope(world());
  engine::GameObject* root = world().CreateObject("GameManager");
  manager = root->AddComponent<GameManager>();
  gameplay = world().CreateObject("GameplayController", root)->AddComponent<GameplayController>();
  engine::GameObject* levelObject = world().CreateObject("LevelController", root);
  auto* creator = levelObject->AddComponent<RuntimeLevelCreator>();
  levels = levelObject->AddComponent<LevelController>();
  levels->levelOrder = levelOrder;
  levels->runtimeLevelCreator = creator;
  for (int32_t id = 1; id <= 5; ++id)
    levels->levelData.push_back(std::make_shared<Game::LevelData>(Game::LevelData{id, false, {}}));
  manager->gameplayController = gameplay;
  gameplay->levelController = levels;
  manager->OnGameStateChanged.Add([this](GameState, GameState now) { states.push_back(now); });
}

int32_t ShellFixture::LiveLevelId() const {
  // A level whose object is already being destroyed counts as gone, the same as a null one.
  Level::LevelManager* level = levels->activeLevel.get();
  return level && !level->gameObject().IsDestroying() ? levels->currentLevelID : -1;
}

}  // namespace game_testing
