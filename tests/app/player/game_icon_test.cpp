#include "app/player/game_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/png_file.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

TEST(GameIconTest, ImageRowsRunTopDownWithTheRedLampAboveTheGreen) {
  const engine::RgbaImage icon = GameIconImage(256);
  ASSERT_EQ(icon.width, 256);
  ASSERT_EQ(icon.height, 256);
  ASSERT_EQ(icon.pixels.size(), 256u * 256u * 4u);
  const uint8_t* upper = icon.At(128, 80);
  const uint8_t* lower = icon.At(128, 176);
  EXPECT_GT(upper[0], 200);
  EXPECT_LT(upper[1], 100);
  EXPECT_LT(lower[0], 100);
  EXPECT_GT(lower[1], 200);
  // The tile's rounded corners stay see-through; its middle is opaque.
  EXPECT_EQ(icon.At(0, 0)[3], 0);
  EXPECT_EQ(icon.At(255, 255)[3], 0);
  EXPECT_EQ(icon.At(128, 128)[3], 255);
}

// The package's icon file is the painted icon: regenerate it with
// `build/<preset>/app/redlight_paint_icon packaging/redlight.png` after changing the drawing.
TEST(GameIconTest, ThePackagedIconFileIsThePaintedIcon) {
  const engine::RgbaImage committed =
      engine::ReadPng((engine::testing::SourceDir() / "packaging" / "redlight.png").string());
  const engine::RgbaImage painted = GameIconImage(256);
  ASSERT_EQ(committed.width, painted.width);
  ASSERT_EQ(committed.height, painted.height);
  ASSERT_EQ(committed.pixels.size(), painted.pixels.size());
  int worst = 0;
  for (size_t i = 0; i < painted.pixels.size(); ++i)
    worst = std::max(worst, std::abs(committed.pixels[i] - painted.pixels[i]));
  // One step of rounding is left to another compiler's float arithmetic.
  EXPECT_LE(worst, 1);
}

}  // namespace
}  // namespace app
