/*
 * Paints each hand pixel by pixel from signed distances and keeps the three sprites for the
 * process. Make takes colours and widths from LookOf, Measure gives the distances to the hand's
 * parts at a pixel's centre, and Shade stacks the layers with Over, using Coverage to smooth their
 * edges. Coordinates are pixels with y growing upwards, and the shapes are placed by fixed numbers
 * for this canvas, so a new size needs new shapes.
 */
#include "video_recording/pointer/hand_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/color32.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"

namespace Orvane::Creative::VideoRecording {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 232;
constexpr float kTipX = 62.0f, kTipY = 222.0f;  // the index fingertip, in pixels

struct Look {
  engine::Color fill, shade, line, cuff, nail;
  float outline;  // pixels
  float slim;     // radius factor
  bool nailPainted, soft;
};

// Distance to a stroke with round ends: t picks the nearest point of the axis, clamped to its
// ends, and r is taken off. The two ends must differ, or the division is by zero. With r 17, a
// point 20 from the axis gives 3, just outside.
float Segment(float px, float py, float ax, float ay, float bx, float by, float r) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) - r;
}

// Distance to a rounded rectangle with half sizes hx and hy. At the cuff's centre qx is -25 and qy
// is -13, so the result is -13 - 7 = -20, the distance to the nearest edge.
float Box(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(px - cx) - hx + r, qy = std::abs(py - cy) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distances (negative inside) of the hand's parts at a point.
struct Parts {
  std::array<float, 6> d;  // index, middle, ring, little, thumb, palm
  float cuff;
  float Hand() const { return *std::min_element(d.begin(), d.end()); }
};

Parts Measure(float x, float y, float slim) {
  Parts p{};
  // The upper end lies one radius below the tip, so the finger stops at kTipY whatever slim is,
  // and the pivot stays on it.
  p.d[0] = Segment(x, y, 62, 128, 62, kTipY - 17 * slim, 17 * slim);
  p.d[1] = Segment(x, y, 82, 122, 100, 118, 15 * slim);
  p.d[2] = Segment(x, y, 84, 100, 104, 97, 14 * slim);
  p.d[3] = Segment(x, y, 86, 79, 103, 77, 12.5f * slim);
  p.d[4] = Segment(x, y, 50, 78, 28, 112, 14 * slim);
  p.d[5] = Box(x, y, 76, 84, 32 * slim + 2, 44, 16);
  p.cuff = Box(x, y, 78, 24, 32, 20, 7);
  return p;
}

// Blends colours that are not premultiplied, hence the division by the resulting alpha, which must
// not be zero. White at alpha 0.5 over clear stays white at 0.5 instead of turning grey.
engine::Color Over(engine::Color below, engine::Color above, float alpha) {
  const float a = above.a * alpha;
  const float out = a + below.a * (1 - a);
  if (out <= 0) return engine::Colors::clear;
  const auto mix = [&](float b, float t) { return (t * a + b * below.a * (1 - a)) / out; };
  return {mix(below.r, above.r), mix(below.g, above.g), mix(below.b, above.b), out};
}

// A ramp one pixel wide across the edge: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// The order of the layers matters, as each covers those before it: shadow, cuff, hand, creases,
// nail. Creases are kept to points more than 1.5 pixels inside the hand, so they do not touch its
// outer edge.
engine::Color Shade(const Look& look, const Parts& p, float x, float y) {
  const float hand = p.Hand();
  // The body: the fill, darker towards the edge when soft, a little darker lower down.
  const float depth = std::clamp(-hand / 14.0f, 0.0f, 1.0f);
  // A soft look blends from shade to fill over 14 pixels; the others finish after a third of that,
  // about 4.7 pixels.
  const float t = look.soft ? depth : std::min(1.0f, depth * 3.0f);
  engine::Color body = look.shade + (look.fill + look.shade * -1.0f) * t;
  body.a = 1;
  engine::Color c = engine::Colors::clear;
  // Drop shadow, down and to the right.
  const Parts shadow = Measure(x - 5, y + 5, look.slim);
  // Adding 2 to the distance pulls the shadow's edge in by two pixels.
  c = Over(c, {0, 0, 0, 0.28f}, Coverage(std::min(shadow.Hand(), shadow.cuff) + 2));
  // Taking the outline off the distance grows the shape, so a rim of line colour remains around
  // the fill drawn next.
  c = Over(c, look.line, Coverage(p.cuff - look.outline));
  c = Over(c, look.cuff, Coverage(p.cuff));
  c = Over(c, look.line, Coverage(hand - look.outline));
  c = Over(c, body, Coverage(hand));
  // Creases where the parts meet inside the hand.
  for (float d : p.d)
    if (hand < -1.5f) c = Over(c, look.line, Coverage(std::abs(d) - look.outline * 0.35f) * 0.85f);
  if (look.nailPainted) {
    const float nx = (x - kTipX) / (9.0f * look.slim),
                ny = (y - (kTipY - 14 * look.slim)) / (11.0f * look.slim);
    // Turns the ellipse's unit distance back into approximate pixels, which Coverage expects.
    const float nd = (std::hypot(nx, ny) - 1.0f) * 9.0f * look.slim;
    c = Over(c, look.nail, Coverage(nd));
    c = Over(c, {1, 1, 1, 0.5f}, Coverage(std::hypot(x - kTipX + 3, y - kTipY + 10) - 2.5f));
  }
  return c;
}

Look LookOf(PointerStyle style) {
  switch (style) {
    case PointerStyle::HandCartoonWhite:
      return {{1, 1, 1, 1},
              {0.86f, 0.88f, 0.93f, 1},
              {0.08f, 0.08f, 0.1f, 1},
              {0.93f, 0.93f, 0.96f, 1},
              {},
              4.5f,
              1.0f,
              false,
              false};
    case PointerStyle::HandRealisticWoman:
      return {{0.98f, 0.84f, 0.74f, 1},
              {0.86f, 0.64f, 0.54f, 1},
              {0.55f, 0.36f, 0.3f, 1},
              {0.93f, 0.35f, 0.5f, 1},
              {0.86f, 0.12f, 0.32f, 1},
              1.6f,
              0.86f,
              true,
              true};
    case PointerStyle::HandCartoonSkin:
    default:
      return {{1.0f, 0.8f, 0.62f, 1},
              {0.93f, 0.66f, 0.48f, 1},
              {0.33f, 0.19f, 0.11f, 1},
              {0.2f, 0.46f, 0.92f, 1},
              {},
              4.0f,
              1.0f,
              false,
              false};
  }
}

std::shared_ptr<engine::Sprite> Make(PointerStyle style) {
  const Look look = LookOf(style);
  auto texture = std::make_shared<engine::Texture>(std::string(ToString(style)), kWidth, kHeight);
  texture->Generate([&](int x, int y) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const engine::Color c = Shade(look, Measure(px, py, look.slim), px, py);
    return engine::Color32::From(c);
  });
  // The pivot is a fraction of the size: 62 / 160 = 0.3875 across and 222 / 232, about 0.957, up.
  auto sprite = engine::Sprite::Create(texture, {0, 0, kWidth, kHeight}, {kTipX / kWidth, kTipY / kHeight});
  sprite->SetName(std::string(ToString(style)));
  return sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> HandSprite(PointerStyle style) {
  // Indexed by the style's number, so the order must follow the enumeration's values.
  static const std::array<std::shared_ptr<engine::Sprite>, 3> sprites = {
      Make(PointerStyle::HandCartoonWhite), Make(PointerStyle::HandCartoonSkin),
      Make(PointerStyle::HandRealisticWoman)};
  const auto i = static_cast<int32_t>(style);
  return i >= 0 && i < 3 ? sprites[static_cast<size_t>(i)] : sprites[1];
}

}  // namespace Orvane::Creative::VideoRecording
