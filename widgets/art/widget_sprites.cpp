/*
 * Paints the library's default sprites on first request and keeps them for the life of the
 * program. Get looks in its cache, then in the table of painters, then asks PaintFamilySprite, and
 * stores whatever was painted. The paint functions draw in pixels with y up, from back to front,
 * and pass the painter to Make. Most shapes are white, some carry colours of their own. The cache
 * has no lock, so calls must not overlap between threads.
 */
#include "widgets/art/widget_sprites.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <map>
#include <string>

#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "widgets/art/family_sprites.h"
#include "widgets/art/sprite_painter.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::Color;
using engine::Vector2;
using P = SpritePainter;

const Color kWhite{1, 1, 1, 1};
const Color kShadow{0.05f, 0.06f, 0.12f, 0.45f};

// The border is the nine-slice margin in pixels; the zero default leaves the sprite unsliced.
std::shared_ptr<engine::Sprite> Make(const SpritePainter& painter, std::string_view name,
                                     engine::Vector4 border = engine::Vector4(0.0f)) {
  auto texture = painter.ToTexture(std::string(name));
  auto sprite = engine::Sprite::Create(
      texture, {0, 0, static_cast<float>(painter.width()), static_cast<float>(painter.height())},
      {0.5f, 0.5f}, 100.0f, border);
  sprite->SetName(std::string(name));
  return sprite;
}

// Ten points at steps of 36 degrees, starting straight up; even ones lie on the outer radius, odd
// ones on the inner. The result can go directly to Polygon.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
    points.push_back(c + (i % 2 ? inner : outer) * Vector2(std::cos(a), std::sin(a)));
  }
  return points;
}

std::shared_ptr<engine::Sprite> PaintCircle() {
  P p(128, 128);
  // Radius 62 in a half size of 64 leaves 2 pixels free, so the soft edge is not cut off by the
  // texture border.
  p.Fill([](Vector2 q) { return P::Circle(q, {64, 64}, 62); }, kWhite);
  return Make(p, "Circle");
}

std::shared_ptr<engine::Sprite> PaintRing() {
  P p(128, 128);
  // The absolute distance to the circle of radius 52, less 9, gives a band from radius 43 to 61.
  p.Fill([](Vector2 q) { return std::abs(P::Circle(q, {64, 64}, 52)) - 9; }, kWhite);
  return Make(p, "Ring");
}

// Rounded rectangles with their corners in the nine-slice border.
std::shared_ptr<engine::Sprite> PaintRounded(const char* name, int size, float radius) {
  P p(size, size);
  const float h = static_cast<float>(size) * 0.5f;
  p.Fill([&](Vector2 q) { return P::Box(q, {h, h}, {h - 1, h - 1}, radius); }, kWhite);
  // The corner ends radius + 1 pixels from the edge, as the box is inset by 1, so this border
  // holds it whole and corners are not stretched. RoundedBar has 24 on each side of 64, leaving 16
  // pixels to stretch; RoundedPanel has 36 of 96, leaving 24.
  const float b = radius + 2;
  return Make(p, name, {b, b, b, b});
}

std::shared_ptr<engine::Sprite> PaintStar() {
  P p(256, 256);
  const auto points = StarPoints({128, 120}, 122, 52);
  // Rounded points: the star shrunk by the rounding radius, then grown back.
  p.Fill([&](Vector2 q) { return P::Polygon(q, points) + 10 - 10; }, kWhite);
  return Make(p, "Star");
}

std::shared_ptr<engine::Sprite> PaintCheck() {
  P p(128, 128);
  // Short arm, corner, long arm. The far end lies about 46 from the centre, so with the stroke's
  // 11 it still fits inside the disc of radius 60.
  const Vector2 mark[] = {{30, 66}, {54, 40}, {100, 92}};
  p.Fill([](Vector2 q) { return P::Circle(q, {64, 64}, 60); }, {0.16f, 0.75f, 0.42f, 1});
  p.Fill([&](Vector2 q) { return P::Stroke(q, mark, 11); }, kWhite);
  return Make(p, "Check");
}

std::shared_ptr<engine::Sprite> PaintKnob(bool active) {
  P p(128, 128);
  // Subtracting (0, -4) from the sample point moves the shape down 4 pixels, so the shadow is
  // centred at y 60 under a knob centred at 66.
  p.Fill([](Vector2 q) { return P::Circle(q - Vector2(0, -4), {64, 64}, 58); }, kShadow);
  if (active) {
    // The active rim is 2 pixels wider than the idle one around a face of the same size, so
    // switching between the two sprites does not shift the face.
    p.Fill([](Vector2 q) { return P::Circle(q, {64, 66}, 60); }, kWhite);
    p.FillGradient(
        [](Vector2 q) {
          return P::Circle(q, {64, 66}, 50);
        },
        {1.0f, 0.55f, 0.12f, 1}, {1.0f, 0.82f, 0.25f, 1});
  } else {
    p.Fill([](Vector2 q) { return P::Circle(q, {64, 66}, 58); }, {0.55f, 0.6f, 0.72f, 1});
    p.FillGradient(
        [](Vector2 q) {
          return P::Circle(q, {64, 66}, 50);
        },
        {0.2f, 0.24f, 0.34f, 1}, {0.3f, 0.35f, 0.47f, 1});
  }
  return Make(p, active ? "KnobActive" : "Knob");
}

std::shared_ptr<engine::Sprite> PaintArrow(bool right) {
  P p(96, 96);
  const Vector2 left[] = {{58, 20}, {32, 48}, {58, 76}};
  // The left arrow mirrored about x 48: 58 becomes 38 and 32 becomes 64.
  const Vector2 rightward[] = {{38, 20}, {64, 48}, {38, 76}};
  p.Fill([&](Vector2 q) { return P::Stroke(q, right ? std::span<const Vector2>(rightward) : left, 9); },
         kWhite);
  return Make(p, right ? "ArrowRight" : "ArrowLeft");
}

// Big numbers of the image countdown: coloured strokes with a white rim and a soft shadow.
std::shared_ptr<engine::Sprite> PaintGlyphs(std::string_view name, std::vector<std::vector<Vector2>> strokes,
                                            Color fill, int width = 256, int height = 256) {
  P p(width, height);
  // Distances beyond the stroke's own half width of 16: the rim reaches 28 pixels from the centre
  // line and the shadow 30. Strokes need that much room to the picture's edge, and 8 more below
  // for the drop.
  constexpr float kRim = 12, kShadowGrow = 14, kShadowDrop = 8;
  // Measured once and read by all three fills. The reach must stay above the largest growth used
  // below, because the field is not exact farther out.
  const std::vector<float> field = p.StrokeField(strokes, 16, kShadowGrow + 2);
  // Reading the field 8 pixels higher draws the shadow 8 pixels lower.
  p.Fill([&](Vector2 q) { return p.FieldAt(field, q + Vector2(0, kShadowDrop)) - kShadowGrow; }, kShadow);
  p.Fill([&](Vector2 q) { return p.FieldAt(field, q) - kRim; }, kWhite);
  // The bottom colour is the fill at 80 percent brightness. Scaling also takes alpha from 1 to
  // 0.8, and the added 0.2 brings it back to opaque.
  p.FillGradient([&](Vector2 q) { return p.FieldAt(field, q); }, fill * 0.8f + Color{0, 0, 0, 0.2f}, fill);
  return Make(p, name);
}

// Any number other than 1 and 2 is drawn as a 3.
std::shared_ptr<engine::Sprite> PaintNumber(int n) {
  std::vector<std::vector<Vector2>> strokes;
  if (n == 1) {
    strokes = {{{100, 170}, {134, 200}, {134, 52}}, {{96, 52}, {172, 52}}};
    return PaintGlyphs("Number1", strokes, {0.2f, 0.78f, 0.45f, 1});
  }
  if (n == 2) {
    // Runs clockwise over the top from 160 to -40 degrees; the two points added next draw the
    // diagonal and the foot as part of the same stroke.
    auto top = P::Arc({128, 158}, 46, 160, -40, 12);
    top.push_back({82, 52});
    top.push_back({178, 52});
    strokes = {top};
    return PaintGlyphs("Number2", strokes, {1.0f, 0.72f, 0.15f, 1});
  }
  // The upper arc ends at (126, 124) and the lower one starts at (126, 134). The stroke's half
  // width of 16 covers that gap, so the two bowls join.
  strokes = {P::Arc({126, 164}, 40, 150, -90, 12), P::Arc({126, 88}, 46, 90, -150, 14)};
  return PaintGlyphs("Number3", strokes, {1.0f, 0.35f, 0.35f, 1});
}

std::shared_ptr<engine::Sprite> PaintGo() {
  // The arc leaves its opening on the right; the added points go up from its lower end and then
  // inward as the bar of the letter.
  auto g = P::Arc({90, 100}, 50, 40, 320, 18);
  g.push_back({138, 100});
  g.push_back({110, 100});
  // The full turn repeats its first point, so the second letter is a closed ring. The wider canvas
  // is for these two letters side by side.
  const std::vector<std::vector<Vector2>> strokes = {g, P::Arc({256, 100}, 48, 0, 360, 24)};
  return PaintGlyphs("Go", strokes, {0.22f, 0.62f, 1.0f, 1}, 352, 200);
}

// A present to unlock: a box, a lid, a ribbon and a bow.
std::shared_ptr<engine::Sprite> PaintGift() {
  P p(256, 256);
  p.Fill([](Vector2 q) { return P::Box(q, {128, 80}, {92, 70}, 10) - 0; }, kShadow);
  p.FillGradient(
      [](Vector2 q) {
        return P::Box(q, {128, 88}, {86, 66}, 8);
      },
      {0.78f, 0.12f, 0.3f, 1}, {0.95f, 0.26f, 0.45f, 1});
  p.FillGradient(
      [](Vector2 q) {
        // The lid covers y 138 to 182 and the box reaches 154, so they overlap by 16 pixels and no
        // gap shows.
        return P::Box(q, {128, 160}, {100, 22}, 8);
      },
      {0.86f, 0.18f, 0.38f, 1}, {1.0f, 0.36f, 0.52f, 1});
  const Color ribbon{1.0f, 0.82f, 0.2f, 1};
  p.Fill([](Vector2 q) { return P::Box(q, {128, 110}, {16, 94}, 3); }, ribbon);
  p.Fill([](Vector2 q) { return P::Box(q, {128, 96}, {86, 12}, 3); }, ribbon);
  for (float side : {-1.0f, 1.0f}) {
    // side mirrors the loop about x 128. Both loops start and end at (128, 186), where the knot
    // painted afterwards hides the joins.
    const Vector2 loop[] = {{128, 186}, {128 + side * 52, 226}, {128 + side * 62, 196}, {128, 186}};
    p.Fill([&](Vector2 q) { return P::Stroke(q, loop, 12); }, ribbon);
  }
  p.Fill([](Vector2 q) { return P::Circle(q, {128, 188}, 16); }, {1.0f, 0.7f, 0.1f, 1});
  // Painted last at a quarter opacity, so it lightens the box, lid and ribbon beneath it instead
  // of covering them.
  p.Fill([](Vector2 q) { return P::Box(q, {96, 120}, {8, 40}, 4); }, {1, 1, 1, 0.25f});
  return Make(p, "Gift");
}

std::shared_ptr<engine::Sprite> PaintIcon(std::string_view name) {
  P p(128, 128);
  if (name == "IconFlag") {
    const Vector2 pole[] = {{40, 20}, {40, 108}};
    const Vector2 flag[] = {{44, 106}, {102, 90}, {44, 70}};
    p.Fill([&](Vector2 q) { return P::Stroke(q, pole, 6); }, kWhite);
    // Subtracting 3 grows the polygon by 3 pixels and rounds its corners; the crown, star and bolt
    // use the same trick.
    p.Fill([&](Vector2 q) { return P::Polygon(q, flag) - 3; }, kWhite);
  } else if (name == "IconCrown") {
    const Vector2 crown[] = {{22, 34}, {106, 34}, {114, 96}, {86, 68}, {64, 104}, {42, 68}, {14, 96}};
    p.Fill([&](Vector2 q) { return P::Polygon(q, crown) - 3; }, kWhite);
  } else if (name == "IconStar") {
    const auto star = StarPoints({64, 60}, 54, 23);
    p.Fill([&](Vector2 q) { return P::Polygon(q, star) - 2; }, kWhite);
  } else {  // IconBolt
    const Vector2 bolt[] = {{74, 116}, {30, 58}, {60, 58}, {50, 12}, {98, 74}, {66, 74}};
    p.Fill([&](Vector2 q) { return P::Polygon(q, bolt) - 2; }, kWhite);
  }
  return Make(p, name);
}

std::shared_ptr<engine::Sprite> PaintBackdrop() {
  P p(8, 256);
  // A constant -1 counts as inside everywhere, so the whole picture is filled. The colour changes
  // only with height, so 8 pixels of width are enough.
  p.FillGradient([](Vector2) { return -1.0f; }, {0.07f, 0.08f, 0.2f, 1}, {0.2f, 0.13f, 0.36f, 1});
  return Make(p, "Backdrop");
}

using Painter = std::shared_ptr<engine::Sprite> (*)();

// Built on the first call. The keys are views of string literals and stay valid, and the lambdas
// capture nothing, so they convert to plain function pointers.
const std::map<std::string_view, Painter, std::less<>>& Painters() {
  static const std::map<std::string_view, Painter, std::less<>> painters = {
      {"Circle", &PaintCircle},
      {"Ring", &PaintRing},
      {"RoundedBar", [] { return PaintRounded("RoundedBar", 64, 22); }},
      {"RoundedPanel", [] { return PaintRounded("RoundedPanel", 96, 34); }},
      {"Star", &PaintStar},
      {"Check", &PaintCheck},
      {"Knob", [] { return PaintKnob(false); }},
      {"KnobActive", [] { return PaintKnob(true); }},
      {"ArrowLeft", [] { return PaintArrow(false); }},
      {"ArrowRight", [] { return PaintArrow(true); }},
      {"Number1", [] { return PaintNumber(1); }},
      {"Number2", [] { return PaintNumber(2); }},
      {"Number3", [] { return PaintNumber(3); }},
      {"Go", &PaintGo},
      {"Gift", &PaintGift},
      {"IconFlag", [] { return PaintIcon("IconFlag"); }},
      {"IconCrown", [] { return PaintIcon("IconCrown"); }},
      {"IconStar", [] { return PaintIcon("IconStar"); }},
      {"IconBolt", [] { return PaintIcon("IconBolt"); }},
      {"Backdrop", &PaintBackdrop},
  };
  return painters;
}

}  // namespace

std::shared_ptr<engine::Sprite> WidgetSprites::Get(std::string_view name) {
  // Keys are owned strings because the caller's view may not outlive the call; std::less<> still
  // lets find take the view without a copy. All callers of one name share the same sprite, so a
  // change to it shows everywhere.
  static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> painted;
  if (auto it = painted.find(name); it != painted.end()) return it->second;
  const auto painter = Painters().find(name);
  if (painter == Painters().end()) {
    auto family = PaintFamilySprite(name);  // the hint, feedback and currency pictures
    // An unknown name returns null and is not stored, so the cache holds no empty entries.
    return family ? painted[std::string(name)] = family : nullptr;
  }
  return painted[std::string(name)] = painter->second();
}

// Lists the table's names in sorted order, then the family names in their own order, without
// painting anything. The views point to literals and stay valid.
std::vector<std::string_view> WidgetSprites::Names() {
  std::vector<std::string_view> names;
  for (const auto& [name, painter] : Painters()) names.push_back(name);
  for (std::string_view name : FamilySpriteNames()) names.push_back(name);
  return names;
}

}  // namespace Orvane::UI::Widgets
