/*
 * Draws the race gizmos once over a real level and checks the debug lines and labels that come
 * out. The resource root and the templates have to be set before the level is instantiated, and
 * one world step has to pass before its runners are used. The test then changes the state of three
 * runners, draws, and sorts the resulting lines by colour, so that a wrong state shows up as a
 * wrong count. The labels and the restored gizmo colour are read from the same world afterwards.
 */
#include "app/player/race_gizmos.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "game/scene/game_templates.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_test.h"

namespace app {
namespace {

using MiniGames::RedLight::Scripts::RedLightLevelController;
using MiniGames::RedLight::Scripts::RedLightRunner;

// Counts lines by colour, the colours packed into one number.
std::map<int, size_t> ByColour(const std::vector<engine::DebugLine>& lines) {
  std::map<int, size_t> out;
  for (const auto& l : lines)
    ++out[static_cast<int>(l.color.r * 100) * 10000 + static_cast<int>(l.color.g * 100) * 100 +
          static_cast<int>(l.color.b * 100)];
  return out;
}
// Has to pack a colour just as ByColour does, truncation included, or the lookups miss. For
// example {0.2, 0.5, 1.0} gives 20 * 10000 + 50 * 100 + 100 = 205100. Alpha is left out.
int Key(engine::Color c) {
  return static_cast<int>(c.r * 100) * 10000 + static_cast<int>(c.g * 100) * 100 +
         static_cast<int>(c.b * 100);
}

TEST(RaceGizmosTest, RingsShowEachRunnersStateAndArrowsTheGuardsAndTheDoll) {
  engine::testing::WorldHarness harness;
  engine::Resources::SetRoot(engine::testing::AssetsDir());
  Game::RegisterGameTemplates();
  harness.world().CreateObject("Camera")->AddComponent<engine::Camera>();  // arrow heads face it
  engine::GameObject* root = engine::Templates::Instantiate("Levels/RedLight01");
  ASSERT_NE(root, nullptr);
  auto* race = root->GetComponent<RedLightLevelController>();
  harness.Step();  // the bots are placed when the level starts
  std::vector<RedLightRunner*> runners = root->GetComponentsInChildren<RedLightRunner>();
  ASSERT_GE(runners.size(), 3u);
  // One runner per special state, so three colours should show a single ring of 24 lines while the
  // other runners stay green.
  runners[0]->isDied = true;
  runners[1]->isWin = true;
  runners[2]->currentSpeed = 2.0f;
  // A reference to the live list, so after Draw it also holds the new lines; the size is taken
  // first to tell them apart.
  const auto& lines = harness.world().GetSystem<engine::DebugLines>()->lines();
  const size_t before = lines.size();
  RaceGizmos().Draw(*race);
  const std::map<int, size_t> colours = ByColour(lines);
  // With 10 runners, say, this is 240 + 1 + 8 + 4 = 253 lines.
  EXPECT_EQ(lines.size() - before, runners.size() * 24 + 1 + 2 * 4 + 4)
      << "a ring per runner, the finish line, two guards' and the doll's arrows";
  EXPECT_EQ(colours.at(Key(engine::Colors::red)), 24u);
  EXPECT_EQ(colours.at(Key({0.2f, 0.5f, 1.0f, 1.0f})), 24u);
  EXPECT_EQ(colours.at(Key(engine::Colors::yellow)), 24u);
  EXPECT_EQ(colours.at(Key(engine::Colors::green)), (runners.size() - 3) * 24);
  EXPECT_EQ(engine::DebugDraw::GizmoColor(), engine::Colors::white) << "the gizmo colour is put back";
  // Two labels: the finish line's, and the doll's state above its head.
  const engine::DebugLines& debug = *harness.world().GetSystem<engine::DebugLines>();
  ASSERT_EQ(debug.texts().size(), 2u);
  EXPECT_EQ(debug.Text(debug.texts()[0]), "finish");
  const std::string_view state = debug.Text(debug.texts()[1]);
  EXPECT_TRUE(state == "facing away" || state == "watching" || state == "searching") << state;
  const engine::GameObject* head = race->dollController->head.get();
  ASSERT_NE(head, nullptr);
  EXPECT_GT(debug.texts()[1].position.y, head->transform().position().y + 1.0f);
  engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace app
