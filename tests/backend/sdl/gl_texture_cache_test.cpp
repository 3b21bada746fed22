// Textures uploaded with their mipmap chain, built on the CPU.
#include "engine/backend/sdl/gl_texture_cache.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/texture.h"
#include "tests/backend/sdl/offscreen_window.h"

namespace engine {
namespace {

TEST(GlTextureCacheTest, HalvingAveragesBlocksAndRepeatsTheEdgeOfAnOddSide) {
  // 3 x 2, one channel shown (all four carry it): the odd last column pairs with itself.
  std::vector<uint8_t> pixels;
  for (int v : {0, 100, 201, 50, 151, 255})
    for (int k = 0; k < 4; ++k) pixels.push_back(static_cast<uint8_t>(v));
  std::vector<uint8_t> out;
  int w = 0, h = 0;
  GlTextureCache::Halve(pixels.data(), 3, 2, out, w, h);
  ASSERT_EQ(w, 1);
  ASSERT_EQ(h, 1);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], (0 + 100 + 50 + 151 + 2) / 4);
  // A 1 x 4 column keeps its width of 1 and halves its height.
  GlTextureCache::Halve(pixels.data(), 1, 4, out, w, h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(out[0], (0 + 0 + 100 + 100 + 2) / 4);
  EXPECT_EQ(out[4], (201 + 201 + 50 + 50 + 2) / 4);
  // One channel (a glyph atlas) averages the same blocks as the four-channel form does.
  const std::vector<uint8_t> alpha = {0, 100, 7, 9, 50, 151, 200, 255};  // 4 x 2
  std::vector<uint8_t> rgba;
  for (uint8_t a : alpha) rgba.insert(rgba.end(), {255, 255, 255, a});
  std::vector<uint8_t> four;
  GlTextureCache::Halve(alpha.data(), 4, 2, out, w, h, 1);
  GlTextureCache::Halve(rgba.data(), 4, 2, four, w, h);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], (0 + 100 + 50 + 151 + 2) / 4);
  EXPECT_EQ(out[1], four[7]);
  EXPECT_EQ(out[1], (7 + 9 + 200 + 255 + 2) / 4);
}

TEST(GlTextureCacheTest, UploadsEveryLevelDownToOnePixel) {
  auto window = testing::OpenOffscreenWindow();
  ASSERT_NE(window, nullptr);
  auto texture = std::make_shared<Texture>("quads", 4, 2);
  // Left half red, right half blue, the top row half transparent.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      texture->SetPixel(x, y, x < 2 ? Color32(255, 0, 0, y ? 128 : 255) : Color32(0, 0, 255, y ? 128 : 255));
  GlTextureCache cache;
  const unsigned id = cache.Get(texture);
  ASSERT_NE(id, 0u);
  glBindTexture(GL_TEXTURE_2D, id);
  struct Level {
    int level, width, height;
    std::vector<uint8_t> rgba;
  };
  const Level levels[] = {{1, 2, 1, {255, 0, 0, 192, 0, 0, 255, 192}}, {2, 1, 1, {128, 0, 128, 192}}};
  for (const Level& l : levels) {
    SCOPED_TRACE(l.level);
    int w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, l.level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, l.level, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, l.width);
    EXPECT_EQ(h, l.height);
    std::vector<uint8_t> read(static_cast<size_t>(w * h * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, l.level, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, l.rgba);
  }
}

}  // namespace
}  // namespace engine
