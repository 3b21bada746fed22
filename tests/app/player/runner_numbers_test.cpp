#include "app/player/runner_numbers.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "minigames/redlight/red_light_player.h"
#include "tests/support/world_test.h"

namespace app {
namespace {

using engine::Rect;
using engine::SceneLabel;

constexpr int kWidth = 540, kHeight = 960;

// A number 60 x 24 of its own pixels, centred on its pivot, at a screen place and depth.
SceneLabel Number(engine::Vector2 at, float scale, float depth, const engine::Graphic* graphic = nullptr) {
  return {graphic, at, scale, depth, Rect{-30.0f, -12.0f, 60.0f, 24.0f}, false};
}

class RunnerNumbersTest : public engine::testing::WorldTest {};

TEST_F(RunnerNumbersTest, SizesStayBetweenTheFloorAndTheCap) {
  struct Case {
    const char* name;
    float scale;
    float height;  // on the screen, after the layout
  };
  const Case cases[] = {
      {"near the camera: capped", 4.0f, RunnerNumbers::kMaxHeight * kHeight},
      {"far away: raised to the floor", 0.1f, RunnerNumbers::kMinHeight * kHeight},
      {"in between: as the scene sizes it", 0.8f, 24.0f * 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneLabel> labels{Number({270, 480}, c.scale, 10.0f)};
    RunnerNumbers()(labels, kWidth, kHeight);
    EXPECT_NEAR(labels[0].screenRect().height, c.height, 1e-3f);
    EXPECT_FALSE(labels[0].hidden);
  }
}

TEST_F(RunnerNumbersTest, OverlappingNumbersSpreadUpwardsNearestFirst) {
  // Three numbers on one spot; the nearest keeps it, the others stack above in depth order.
  std::vector<SceneLabel> labels{Number({270, 480}, 1.0f, 30.0f), Number({275, 482}, 1.0f, 10.0f),
                                 Number({268, 478}, 1.0f, 20.0f)};
  RunnerNumbers()(labels, kWidth, kHeight);
  const Rect nearest = labels[1].screenRect(), middle = labels[2].screenRect(),
             farthest = labels[0].screenRect();
  EXPECT_EQ(labels[1].centre, engine::Vector2(275, 482)) << "the nearest stays where its runner is";
  EXPECT_FALSE(nearest.Overlaps(middle));
  EXPECT_FALSE(nearest.Overlaps(farthest));
  EXPECT_FALSE(middle.Overlaps(farthest));
  EXPECT_GT(middle.yMin(), nearest.yMax());
  EXPECT_GT(farthest.yMin(), middle.yMax());
  EXPECT_EQ(labels[2].centre.x, 268.0f) << "spreading moves up only";
}

TEST_F(RunnerNumbersTest, ThePlayersNumberKeepsItsPlaceAndACrowdedOneIsLeftOut) {
  engine::GameObject* player = world().CreateObject("Player");
  player->AddComponent<MiniGames::RedLight::Scripts::RedLightPlayer>();
  engine::GameObject* number = world().CreateObject("Number", player);
  const auto* text = number->AddComponent<engine::Text>();
  // The player's number is farther than a bot's on the same spot, and a column of bots' numbers
  // fills everything above it.
  std::vector<SceneLabel> labels{Number({270, 480}, 1.0f, 5.0f)};
  for (int i = 1; i <= RunnerNumbers::kMaxSteps + 1; ++i)
    labels.push_back(Number({270, 480.0f + 28.0f * i}, 1.0f, 1.0f + i * 0.1f));
  labels.push_back(Number({270, 480}, 1.0f, 50.0f, text));
  RunnerNumbers()(labels, kWidth, kHeight);
  EXPECT_EQ(labels.back().centre, engine::Vector2(270, 480)) << "the player's number comes first";
  EXPECT_FALSE(labels.back().hidden);
  EXPECT_TRUE(labels[0].hidden) << "no room within a few steps: left out, not drawn over another";
  int shown = 0;
  for (const SceneLabel& l : labels) shown += !l.hidden;
  EXPECT_EQ(shown, static_cast<int>(labels.size()) - 1);
}

}  // namespace
}  // namespace app
