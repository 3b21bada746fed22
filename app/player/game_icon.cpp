/*
 * Paints the icon pixel by pixel from signed distances, so it needs no image file and keeps its
 * edges smooth at any size. Each shape is a distance turned into coverage by Inside and laid on
 * the colour so far by Over, which makes the order of the calls the order of the layers.
 * GameIconImage reads the finished texture back with its rows flipped.
 */
#include "app/player/game_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/png_file.h"
#include "engine/math/color.h"
#include "engine/ui/color32.h"
#include "engine/ui/texture.h"

namespace app {
namespace {

// Signed distance to a rounded rectangle with centre c, half size h and corner radius r: negative
// inside, 0 on the edge. At the tile's centre q is 0 - 124 + 52 = -72, giving 0 - 72 - 52 = -124.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

engine::Color Over(engine::Color below, engine::Color above, float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f) * above.a;
  return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a,
          below.b + (above.b - below.b) * a, std::max(below.a, a)};
}

// Coverage from a distance in pixels: 1 at -0.5 and below, 0.5 on the edge, 0 from 0.5 up.
float Inside(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<engine::Texture> MakeGameIcon(int size) {
  auto icon = std::make_shared<engine::Texture>("GameIcon", size, size);
  const float s = static_cast<float>(size) / 256.0f;
  icon->Generate([&](int px, int py) {
    // Shapes are laid out on a 256-unit square and sampled at pixel centres. Distances are
    // multiplied by s again before Inside, which keeps the soft edge one pixel wide at every size.
    const float x = (static_cast<float>(px) + 0.5f) / s, y = (static_cast<float>(py) + 0.5f) / s;
    engine::Color c = engine::Colors::clear;
    // The tile: red at the bottom to pink at the top.
    const float t = y / 256.0f;
    c = Over(c, {0.86f + 0.1f * t, 0.12f + 0.25f * t, 0.28f + 0.3f * t, 1},
             Inside(RoundedBox(x, y, 128, 128, 124, 124, 52) * s));
    // The traffic light's housing with its two lamps, red above and green below, and their glow.
    c = Over(c, {0.1f, 0.1f, 0.14f, 1}, Inside(RoundedBox(x, y, 128, 128, 58, 96, 44) * s));
    // The absolute distance less 5 is negative within 5 units of the housing's edge on either
    // side, which draws an outline 10 units wide.
    c = Over(c, {1, 1, 1, 1}, Inside((std::abs(RoundedBox(x, y, 128, 128, 58, 96, 44)) - 5) * s));
    const float red = std::hypot(x - 128, y - 176) - 36, green = std::hypot(x - 128, y - 80) - 36;
    c = Over(c, {1.0f, 0.25f, 0.25f, 1}, Inside(red * s));
    c = Over(c, {0.2f, 0.95f, 0.45f, 1}, Inside(green * s));
    c = Over(c, {1, 1, 1, 0.55f}, Inside((std::hypot(x - 116, y - 190) - 9) * s));
    c = Over(c, {1, 1, 1, 0.55f}, Inside((std::hypot(x - 116, y - 94) - 9) * s));
    return engine::Color32::From(c);
  });
  return icon;
}

engine::RgbaImage GameIconImage(int size) {
  const auto icon = MakeGameIcon(size);
  engine::RgbaImage image;
  image.width = image.height = size;
  image.pixels.reserve(static_cast<size_t>(size) * size * 4);
  // The texture's row 0 is at the bottom, the image's at the top.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const engine::Color32 c = icon->GetPixel(x, y);
      image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return image;
}

}  // namespace app
