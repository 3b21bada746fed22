/*
 * Draws the UI pictures from formulas instead of image files. GeneratedSprite looks a name up in
 * its cache and on a miss calls the matching maker, which wraps a texture in a sprite. A maker
 * supplies a function that returns the colour of one pixel, and the texture keeps it until the
 * pixels are needed. The shapes come from a pixel's distance to a centre or an edge, which is
 * turned into a soft alpha.
 */
#include "game/ui/generated_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "game/ui/emoji_texture.h"

namespace UI {
namespace {

using engine::Color32;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Smoothstep: 0 up to a, 1 from b on, and an S-curve between. The bounds must differ, or the
// division is by zero. Smooth(0, 56, 14) has t = 0.25 and gives 0.15625.
float Smooth(float a, float b, float v) {
  const float t = Clamp01((v - a) / (b - a));
  return t * t * (3.0f - 2.0f * t);
}
// Clamped before scaling, because a level may exceed 1: the lamp's highlight reaches about 1.55 at
// its middle and must end at 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
Color32 Grey(float level, float alpha) { return {Byte(level), Byte(level), Byte(level), Byte(alpha)}; }

// Pixel centre relative to the middle of a size x size texture, in units of its half size.
float Centred(int i, int size) { return (static_cast<float>(i) + 0.5f) / (size * 0.5f) - 1.0f; }

// The pixels are made when the sprite is first drawn: most are not on the first screen.
std::shared_ptr<engine::Sprite> Make(const char* name, int size, float border,
                                     std::function<Color32(int, int)> pixel) {
  auto texture = std::make_shared<engine::Texture>(name, size, size);
  // The function runs after the maker has returned, so it must not hold references to the maker's
  // locals. The constexpr sizes used in the lambdas need no capture.
  texture->GenerateWhenRead(std::move(pixel));
  const float s = static_cast<float>(size);
  auto sprite =
      engine::Sprite::Create(texture, {0.0f, 0.0f, s, s}, {0.5f, 0.5f}, 100.0f, engine::Vector4(border));
  sprite->SetName(name);
  return sprite;
}

std::shared_ptr<engine::Sprite> Circle() {
  constexpr int n = 128;
  return Make("shape:circle", n, 0.0f, [](int x, int y) {
    const float r = std::hypot(Centred(x, n), Centred(y, n));
    return Grey(1.0f, 1.0f - Smooth(1.0f - 2.0f / n * 2.0f, 1.0f, r));  // two pixels of soft edge
  });
}

std::shared_ptr<engine::Sprite> Lamp() {
  constexpr int n = 128;
  return Make("shape:lamp", n, 0.0f, [](int x, int y) {
    const float u = Centred(x, n), v = Centred(y, n);
    const float r = std::hypot(u, v);
    const float alpha = 1.0f - Smooth(1.0f - 4.0f / n, 1.0f, r);
    // A dark rim, a face brighter towards its middle, and a soft highlight to the upper left.
    const float rim = Smooth(0.80f, 0.86f, r);
    const float face = 0.78f + 0.22f * (1.0f - r * r);
    const float highlight = 0.6f * (1.0f - Smooth(0.0f, 0.32f, std::hypot(u + 0.3f, v - 0.35f)));
    // The rim cuts the face to 38 percent and removes the highlight. At r = 0.9 the face is about
    // 0.82 and rim is 1, which gives a level near 0.31.
    const float level = face * (1.0f - 0.62f * rim) + highlight * (1.0f - rim);
    return Grey(level, alpha);
  });
}

std::shared_ptr<engine::Sprite> Rounded() {
  constexpr int n = 64;
  // Must stay below the border of 28 passed to Make, so that the whole curve lies in the corners
  // that nine-slicing does not stretch.
  constexpr float radius = 26.0f;
  return Make("shape:rounded", n, 28.0f, [](int x, int y) {
    // Distance outside a rectangle shrunk by the radius, in pixels.
    const float px = std::abs(static_cast<float>(x) + 0.5f - n * 0.5f) - (n * 0.5f - radius);
    const float py = std::abs(static_cast<float>(y) + 0.5f - n * 0.5f) - (n * 0.5f - radius);
    // The shrunk rectangle reaches 32 - 26 = 6 pixels from the middle. Pixel (0, 0) has px = py =
    // 25.5, so d is about 10 and it is clear; pixel (0, 32) has d = -0.5 and is opaque.
    const float d = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) - radius;
    return Grey(1.0f, Clamp01(0.5f - d));
  });
}

std::shared_ptr<engine::Sprite> Frame() {
  constexpr int n = 128;
  constexpr float band = 56.0f;
  // A border of 57 on each side leaves 14 pixels in the middle, all further in than the band. The
  // part that gets stretched is therefore fully clear.
  return Make("shape:frame", n, band + 1.0f, [](int x, int y) {
    const float edge = std::min({static_cast<float>(x), static_cast<float>(y), n - 1.0f - x, n - 1.0f - y});
    const float a = 1.0f - Smooth(0.0f, band, edge);
    // Squaring makes the band fade faster inwards: 28 pixels from the edge a is 0.5 and the alpha
    // 0.25.
    return Grey(1.0f, a * a);
  });
}

std::shared_ptr<engine::Sprite> Vignette() {
  constexpr int n = 128;
  return Make("shape:vignette", n, 0.0f, [](int x, int y) {
    // Dividing by the square root of 2 puts the corners, not the edges, at about 1. The middle of
    // an edge lies near 0.70 and is roughly half opaque.
    const float r = std::hypot(Centred(x, n), Centred(y, n)) / std::sqrt(2.0f);
    return Grey(1.0f, Smooth(0.42f, 1.0f, r));
  });
}

std::shared_ptr<engine::Sprite> Gear() {
  constexpr int n = 128;
  constexpr int teeth = 8;
  return Make("icon:gear", n, 0.0f, [](int x, int y) {
    const float u = Centred(x, n), v = Centred(y, n);
    const float r = std::hypot(u, v);
    const float a = std::atan2(v, u);
    // Teeth: the outline swings between the body and the tips with flat-topped lobes.
    const float wave = std::cos(a * teeth);
    // The cosine peaks eight times in a turn. Above 0.25 the outline stays at the tip radius of
    // 0.94, below -0.15 at the body radius of 0.70, and the flanks lie between.
    const float tooth = Smooth(-0.15f, 0.25f, wave);
    const float outer = 0.70f + 0.24f * tooth;
    const float aa = 2.0f / (n * 0.5f);
    // The first factor cuts away what lies outside the outline, the second the hole of radius
    // 0.30. Each edge is two pixels soft.
    const float solid = (1.0f - Smooth(outer - aa, outer, r)) * Smooth(0.30f - aa, 0.30f, r);
    return Grey(1.0f, solid);
  });
}

std::shared_ptr<engine::Sprite> Emoji(EmojiMood mood, const char* name) {
  auto texture = MakeEmojiTexture(mood);
  // The rectangle is taken from the texture, so it follows the default size of MakeEmojiTexture.
  auto sprite = engine::Sprite::Create(
      texture, {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  sprite->SetName(name);
  return sprite;
}

// A runner's head over tracksuit-green shoulders on a pale round ground with a dark rim.
std::shared_ptr<engine::Sprite> Portrait() {
  constexpr int n = 64;
  return Make("portrait", n, 0.0f, [](int x, int y) {
    const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
    const float r = std::hypot(dx, dy);
    const float alpha = 1.0f - Smooth(30.5f, 31.5f, r);
    Color32 c{243, 226, 210};
    const float head = dx * dx + (static_cast<float>(y) - 36.0f) * (static_cast<float>(y) - 36.0f);
    // A wide ellipse centred below the picture, of which only the top shows as shoulders. It peaks
    // at row 28 - 4 = 24, just where the head ends, at 36 - 12.
    const float body = dx * dx / 1.6f + (static_cast<float>(y) + 4.0f) * (static_cast<float>(y) + 4.0f);
    if (head < 12.0f * 12.0f)
      c = y > 41 && head > 8.5f * 8.5f ? Color32{60, 40, 30} : Color32{241, 194, 125};
    else if (body < 28.0f * 28.0f)
      c = Color32{31, 138, 91};
    // Drawn over the shoulders, so the rim stays unbroken.
    if (r > 28.5f) c = Color32{40, 32, 48};
    // The alpha comes last because the assignments above replace the whole colour, alpha included.
    c.a = Byte(alpha);
    return c;
  });
}

}  // namespace

std::shared_ptr<engine::Sprite> GeneratedSprite(std::string_view name) {
  // Kept for the whole run. Callers asking for the same name share one sprite, so changing it
  // would show in every image that uses it.
  static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  std::shared_ptr<engine::Sprite> sprite;
  if (name == "shape:circle")
    sprite = Circle();
  else if (name == "shape:lamp")
    sprite = Lamp();
  else if (name == "shape:rounded")
    sprite = Rounded();
  else if (name == "shape:frame")
    sprite = Frame();
  else if (name == "shape:vignette")
    sprite = Vignette();
  else if (name == "icon:gear")
    sprite = Gear();
  else if (name == "emoji:happy")
    sprite = Emoji(EmojiMood::Happy, "emoji:happy");
  else if (name == "emoji:sad")
    sprite = Emoji(EmojiMood::Sad, "emoji:sad");
  else if (name == "portrait")
    sprite = Portrait();
  // A null result is not stored, so an unknown name goes through the comparisons again at each
  // call.
  if (sprite) made.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace UI
