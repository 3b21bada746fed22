// Pictures made when first read, and coverage kept as one byte a pixel.
#include "engine/ui/texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

Color32 Pattern(int x, int y) {
  return {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 7, static_cast<uint8_t>(x + y)};
}

TEST(TextureTest, APictureMadeWhenReadIsMadeOnceAndAsGenerateMakesIt) {
  Texture eager("eager", 5, 3);
  eager.Generate(Pattern);
  int calls = 0;
  Texture lazy("lazy", 5, 3);
  lazy.GenerateWhenRead([&calls](int x, int y) {
    ++calls;
    return Pattern(x, y);
  });
  EXPECT_TRUE(lazy.hasPixels());
  EXPECT_EQ(calls, 0) << "nothing is made before a read";
  EXPECT_EQ(lazy.GetPixel(4, 2), Pattern(4, 2));
  EXPECT_EQ(calls, 15);
  EXPECT_EQ(lazy.pixels(), eager.pixels());
  EXPECT_EQ(calls, 15) << "made once";

  // A write to a picture not made yet keeps the rest of it.
  Texture written("written", 5, 3);
  written.GenerateWhenRead(Pattern);
  written.SetPixel(1, 1, Color32(1, 2, 3, 4));
  EXPECT_EQ(written.GetPixel(1, 1), Color32(1, 2, 3, 4));
  EXPECT_EQ(written.GetPixel(3, 2), Pattern(3, 2));
}

TEST(TextureTest, CoverageReadsAsWhiteWithThatAlphaUntilAPixelChanges) {
  Texture atlas("atlas", 3, 2);
  EXPECT_FALSE(atlas.SetCoverage({1, 2, 3}));
  EXPECT_FALSE(atlas.hasPixels()) << "a wrong size changes nothing";
  ASSERT_TRUE(atlas.SetCoverage({0, 10, 20, 30, 40, 255}));
  EXPECT_TRUE(atlas.hasPixels());
  EXPECT_EQ(atlas.GetPixel(2, 1), Color32(255, 255, 255, 255));
  EXPECT_EQ(atlas.GetPixel(-5, 0), Color32(255, 255, 255, 0)) << "clamped to the edge";
  const std::vector<Color32> expected = {{255, 255, 255, 0},  {255, 255, 255, 10}, {255, 255, 255, 20},
                                         {255, 255, 255, 30}, {255, 255, 255, 40}, {255, 255, 255, 255}};
  EXPECT_EQ(atlas.pixels(), expected);
  EXPECT_EQ(atlas.coverage().size(), 6u);

  // Once a pixel is not white with coverage, the picture is plain pixels.
  atlas.SetPixel(0, 0, Color32(9, 9, 9, 9));
  EXPECT_TRUE(atlas.coverage().empty());
  EXPECT_EQ(atlas.GetPixel(0, 0), Color32(9, 9, 9, 9));
  EXPECT_EQ(atlas.GetPixel(1, 0), Color32(255, 255, 255, 10));
  atlas.SetCoverage({5, 5, 5, 5, 5, 5});
  atlas.Fill(Color32(0, 0, 0, 0));
  EXPECT_TRUE(atlas.coverage().empty());
  EXPECT_EQ(atlas.GetPixel(2, 1), Color32(0, 0, 0, 0));
}

}  // namespace
}  // namespace engine
