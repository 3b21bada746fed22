/*
 * Checks how prop files become trees of game objects with renderers, materials and animations.
 * Build writes JSON text into the temporary assets and instantiates it by its path through the
 * template system. One test follows a well-formed lamp down to its pulsing bulb. The other feeds
 * in props that are too deep, too wide or name an unknown shape, and expects logged errors, a
 * bounded tree and a root all the same.
 */
#include "game/scene/prop_templates.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "game/animation/auto_animation.h"
#include "game/animation/auto_animation_reader.h"
#include "tests/game/support/temp_assets.h"
#include "tests/support/world_test.h"

namespace {

using engine::GameObject;

class PropTemplatesTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    // Registered before any Build, because the JSON refers to the Prop template only by name.
    Game::RegisterPropTemplates();
    RegisterAmbientAnimation();
  }
  GameObject* Build(const std::string& text) {
    assets.Write("Props/Test.json", text);
    engine::Resources::UnloadUnusedAssets();  // not the last test's copy
    return engine::Templates::Instantiate("Props/Test");
  }
  game_testing::TempAssets assets;
};

TEST_F(PropTemplatesTest, NodesBecomeObjectsWithShapesMaterialsAndAnimations) {
  GameObject* root = Build(R"({"template": "Prop", "name": "Lamp", "children": [
      {"name": "Post", "shape": "Cylinder", "position": [0, 1, 0], "scale": [0.1, 1, 0.1], "castShadows": false,
       "material": {"name": "Iron", "color": "#336699"},
       "children": [{"name": "Bulb", "shape": "Sphere", "position": [0, 1.2, 0], "rotation": [0, 90, 0],
                     "autoAnimations": [{"startTime": "OnEnable", "loop": true,
                                         "scale": {"allAnim": {"keys": [[0, 1], [0.5, 2], [1, 1]]}}}]}]}]})");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Lamp");
  EXPECT_EQ(root->GetComponent<engine::Renderer>(), nullptr) << "no shape, no renderer";
  GameObject* post = root->Find("Post");
  ASSERT_NE(post, nullptr);
  auto* renderer = post->GetComponent<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->castShadows);
  EXPECT_EQ(renderer->sharedMaterial()->name(), "Iron");
  // The blue part of #336699 is 0x99, or 153, and 153 / 255 is 0.6.
  EXPECT_NEAR(renderer->sharedMaterial()->color().b, 0x99 / 255.0f, 1e-5f);
  EXPECT_EQ(post->transform().localScale(), engine::Vector3(0.1f, 1, 0.1f));
  GameObject* bulb = root->Find("Post/Bulb");
  ASSERT_NE(bulb, nullptr);
  EXPECT_NEAR(bulb->transform().localEulerAngles().y, 90.0f, 1e-4f);
  ASSERT_NE(bulb->GetComponent<AutoAnimation>(), nullptr);
  // The scale keys run from 1 at time 0 to 2 at 0.5 and back to 1 at time 1, so half a second
  // reaches the peak. The tolerance of 0.1 leaves room for a frame either way.
  RunSeconds(0.5);
  EXPECT_NEAR(bulb->transform().localScale().x, 2.0f, 0.1f) << "the bulb pulses";
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(PropTemplatesTest, BadNodesAreLeftOutWithAnErrorAndNothingRunsAway) {
  // A chain deeper than the cap, and an unknown shape.
  nlohmann::json deep = {{"name", "Leaf"}};
  // Each pass makes the chain so far the child of a new Link, giving 41 levels with the leaf.
  for (int i = 0; i < 40; ++i) deep = {{"name", "Link"}, {"children", {deep}}};
  nlohmann::json data = {{"template", "Prop"}, {"children", {deep, {{"name", "Odd"}, {"shape", "Torus"}}}}};
  GameObject* root = Build(data.dump());
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log().ContainsSubstring("nests deeper than the levels allowed"));
  EXPECT_TRUE(log().ContainsSubstring("'children[1].shape'"));
  // An unknown shape costs the node its renderer, not its place in the tree.
  EXPECT_EQ(root->Find("Odd")->GetComponent<engine::Renderer>(), nullptr);
  int depth = 0;
  // The chain is the root's first child, so following first children measures it. At most 16
  // levels may remain below the root.
  for (GameObject* g = root; g->childCount() > 0; g = g->GetChild(0)) ++depth;
  EXPECT_LT(depth, 17);

  // Wide: more nodes than allowed.
  nlohmann::json wide = nlohmann::json::array();
  // 200 rows of three nodes each, plus the root, ask for 601 nodes, far above the 256 accepted
  // below.
  for (int i = 0; i < 200; ++i)
    wide.push_back({{"name", "Row"}, {"children", {{{"name", "Cell"}}, {{"name", "Cell"}}}}});
  log().Clear();
  GameObject* big = Build(nlohmann::json{{"template", "Prop"}, {"children", wide}}.dump());
  ASSERT_NE(big, nullptr);
  EXPECT_TRUE(log().ContainsSubstring("more nodes than a prop may have"));
  int nodes = 0;
  // A lambda cannot call itself by name, so it receives itself as an argument. The count includes
  // the root.
  const auto count = [&](auto&& self, GameObject* g) -> void {
    ++nodes;
    for (int i = 0; i < g->childCount(); ++i) self(self, g->GetChild(i));
  };
  count(count, big);
  EXPECT_LE(nodes, 256);
}

}  // namespace
