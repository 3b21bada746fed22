/*
 * Draws the pictures of the hint, feedback and currency widgets from distance functions. A name
 * goes through PaintFamilySprite to one paint function, which lays fills over each other from back
 * to front and hands the painter to Make for a texture and sprite. Coordinates are pixels with y
 * pointing up. Nothing is cached here, so each call paints afresh; WidgetSprites::Get keeps the
 * results.
 */
#include "widgets/art/family_sprites.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "widgets/art/sprite_painter.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::Color;
using engine::Vector2;
using P = SpritePainter;

// Kept by hand alongside the tests in PaintFamilySprite: a new picture needs an entry in both, or
// it can be painted but is not listed.
constexpr std::string_view kNames[] = {"Hand",      "Coin",     "SunRays",    "EmojiHappy",
                                       "EmojiLove", "EmojiSad", "EmojiAngry", "Sparkle"};

std::shared_ptr<engine::Sprite> Make(const SpritePainter& painter, std::string_view name,
                                     Vector2 pivot = {0.5f, 0.5f}) {
  auto sprite = engine::Sprite::Create(
      painter.ToTexture(std::string(name)),
      {0, 0, static_cast<float>(painter.width()), static_cast<float>(painter.height())}, pivot, 100.0f);
  sprite->SetName(std::string(name));
  return sprite;
}

std::shared_ptr<engine::Sprite> PaintHand() {
  P p(128, 160);
  const Color outline{0.12f, 0.1f, 0.14f, 1}, skin{1.0f, 0.86f, 0.72f, 1};
  const Vector2 finger[] = {{52, 150}, {52, 80}};
  const Vector2 knuckles[] = {{70, 92}, {86, 88}, {100, 82}};
  // The signed distance to the whole hand: the smallest distance to any part gives their union.
  // Raising grow widens every part equally, so painting with 5 and then with 0 leaves a 5 pixel
  // outline around the skin without inner lines.
  auto shape = [&](Vector2 q, float grow) {
    float d = P::Stroke(q, finger, 14 + grow);
    for (Vector2 k : knuckles) {
      const Vector2 line[] = {k, {k.x, 60}};
      d = std::min(d, P::Stroke(q, line, 12 + grow));
    }
    // The palm, spanning x 36 to 116 and y 8 to 84 when grow is 0. It overlaps the lower ends of
    // the finger strokes and joins them.
    d = std::min(d, P::Box(q, {76, 46}, {40 + grow, 38 + grow}, 26));
    const Vector2 thumb[] = {{40, 60}, {24, 84}};
    return std::min(d, P::Stroke(q, thumb, 11 + grow));
  };
  p.Fill([&](Vector2 q) { return shape(q, 5); }, outline);
  p.Fill([&](Vector2 q) { return shape(q, 0); }, skin);
  // 0.41 x 128 is about 52 and 0.94 x 160 about 150, the first point of the finger stroke. Moving
  // the finger means changing these fractions too.
  return Make(p, "Hand", {0.41f, 0.94f});  // the fingertip is the pivot
}

std::shared_ptr<engine::Sprite> PaintCoin() {
  P p(96, 96);
  p.Fill([](Vector2 q) { return P::Circle(q, {48, 48}, 46); }, {0.78f, 0.5f, 0.05f, 1});
  p.FillGradient(
      [](Vector2 q) {
        // Centred 2 pixels above the dark disc, so the rim is 8 pixels thick at the bottom and 4
        // at the top, which gives the coin depth.
        return P::Circle(q, {48, 50}, 40);
      },
      {1.0f, 0.72f, 0.1f, 1}, {1.0f, 0.9f, 0.35f, 1});
  // Taking the absolute distance to a circle and subtracting 3 gives a ring, here between radii 27
  // and 33.
  p.Fill([](Vector2 q) { return std::abs(P::Circle(q, {48, 50}, 30)) - 3; }, {0.85f, 0.58f, 0.06f, 1});
  const Vector2 bar[] = {{48, 36}, {48, 64}};
  p.Fill([&](Vector2 q) { return P::Stroke(q, bar, 6); }, {0.85f, 0.58f, 0.06f, 1});
  p.Fill([](Vector2 q) { return P::Circle(q, {34, 66}, 7); }, {1, 1, 1, 0.7f});
  return Make(p, "Coin");
}

std::shared_ptr<engine::Sprite> PaintSunRays() {
  P p(256, 256);
  std::vector<Vector2> ray(3);
  for (int i = 0; i < 12; ++i) {
    // Rays start every 30 degrees and reach 0.13 radians to each side, about 15 degrees in all, so
    // rays and gaps are nearly equal.
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 12.0f, w = 0.13f;
    ray = {{128, 128},
           {128 + 126 * std::cos(a - w), 128 + 126 * std::sin(a - w)},
           {128 + 126 * std::cos(a + w), 128 + 126 * std::sin(a + w)}};
    p.Fill([&](Vector2 q) { return P::Polygon(q, ray); }, {1, 1, 1, 1});
  }
  return Make(p, "SunRays");
}

// A round face with eyes and a mouth for each mood.
std::shared_ptr<engine::Sprite> PaintEmoji(std::string_view name) {
  P p(128, 128);
  // A name that matches none of the three moods gets the happy face.
  const bool angry = name == "EmojiAngry", sad = name == "EmojiSad", love = name == "EmojiLove";
  const Color face = angry ? Color{0.95f, 0.38f, 0.25f, 1} : Color{1.0f, 0.8f, 0.2f, 1};
  const Color ink{0.3f, 0.16f, 0.06f, 1};
  p.Fill([](Vector2 q) { return P::Circle(q, {64, 64}, 62); }, {0.75f, 0.45f, 0.05f, 1});
  p.FillGradient(
      [](Vector2 q) {
        return P::Circle(q, {64, 64}, 57);
      },
      {face.r * 0.88f, face.g * 0.88f, face.b * 0.88f, 1}, face);
  for (float x : {44.0f, 84.0f}) {
    if (love) {
      p.Fill(
          [&](Vector2 q) {
            // Two circles and a downward triangle joined by min form a heart in place of the eye.
            const float d = std::min(P::Circle(q, {x - 6, 82}, 8), P::Circle(q, {x + 6, 82}, 8));
            const Vector2 tip[] = {{x - 13, 79}, {x + 13, 79}, {x, 64}};
            return std::min(d, P::Polygon(q, tip));
          },
          {0.9f, 0.1f, 0.25f, 1});
    } else {
      p.Fill([&](Vector2 q) { return P::Circle(q, {x, 80}, 8); }, ink);
    }
    if (angry) {
      // The inner ends are the lower ones: the left brow runs from (32, 100) to (56, 94), the
      // right one mirrors it.
      const Vector2 brow[] = {{x - 12, x < 64 ? 100.0f : 94.0f}, {x + 12, x < 64 ? 94.0f : 100.0f}};
      p.Fill([&](Vector2 q) { return P::Stroke(q, brow, 3.5f); }, ink);
    }
  }
  // The frown is the top of a circle centred low, peaking at y 54; the smile is the bottom of a
  // higher circle, lowest at y 30.
  const auto mouth = sad || angry ? P::Arc({64, 30}, 24, 40, 140, 16) : P::Arc({64, 58}, 28, 200, 340, 16);
  p.Fill([&](Vector2 q) { return P::Stroke(q, mouth, 4.5f); }, ink);
  return Make(p, name);
}

std::shared_ptr<engine::Sprite> PaintSparkle() {
  P p(96, 96);
  const Vector2 star[] = {{48, 94}, {56, 56}, {94, 48}, {56, 40}, {48, 2}, {40, 40}, {2, 48}, {40, 56}};
  p.Fill([&](Vector2 q) { return P::Polygon(q, star); }, {1, 1, 1, 1});
  return Make(p, "Sparkle");
}

}  // namespace

std::span<const std::string_view> FamilySpriteNames() { return kNames; }

std::shared_ptr<engine::Sprite> PaintFamilySprite(std::string_view name) {
  if (name == "Hand") return PaintHand();
  if (name == "Coin") return PaintCoin();
  if (name == "SunRays") return PaintSunRays();
  if (name == "Sparkle") return PaintSparkle();
  // Any name with this prefix is accepted, so an unlisted one yields a happy face under that name
  // instead of null.
  if (name.starts_with("Emoji")) return PaintEmoji(name);
  return nullptr;
}

}  // namespace Orvane::UI::Widgets
