/*
 * Rasterises shapes given as signed distances into a float colour buffer and copies it out as a
 * texture. Fill and FillGradient evaluate the distance at each pixel centre, turn it into coverage
 * and let Blend lay the colour over what is already there, so the order of calls is the order of
 * layers. The static functions supply the distances. For many segments, StrokeField precomputes
 * them once and FieldAt looks them up.
 */
#include "widgets/art/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/ui/texture.h"

namespace Orvane::UI::Widgets {

using engine::Vector2;

// Sizes below 1 become 1, so the buffer is never empty and the gradient never divides by zero. The
// buffer is sized from the clamped members, which are therefore declared before it.
SpritePainter::SpritePainter(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), engine::Color{0, 0, 0, 0}) {}

// The caller must keep x and y inside the picture; there is no check here.
void SpritePainter::Blend(int x, int y, engine::Color c, float coverage) {
  const float a = c.a * coverage;
  // Besides saving work, this keeps out above zero for the division in mix.
  if (a <= 0.0f) return;
  engine::Color& d = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
  const float out = a + d.a * (1.0f - a);
  // Colours are weighted by alpha and divided by the resulting alpha, so paint on a transparent
  // pixel keeps its full colour instead of darkening towards the black underneath.
  auto mix = [&](float s, float t) { return (s * a + t * d.a * (1.0f - a)) / out; };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out};
}

void SpritePainter::Fill(const Distance& distance, engine::Color colour) {
  FillGradient(distance, colour, colour);
}

void SpritePainter::FillGradient(const Distance& distance, engine::Color bottom, engine::Color top) {
  for (int y = 0; y < _height; ++y) {
    // The gradient runs over the height of the picture, not of the shape: a small shape in the
    // middle shows only the middle colours.
    const engine::Color c =
        engine::Lerp(bottom, top, (static_cast<float>(y) + 0.5f) / static_cast<float>(_height));
    for (int x = 0; x < _width; ++x) {
      const float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // A distance of -0.5 or less covers the pixel fully, 0 covers half, and 0.5 or more nothing.
      Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

std::shared_ptr<engine::Texture> SpritePainter::ToTexture(std::string name) const {
  auto texture = std::make_shared<engine::Texture>(std::move(name), _width, _height);
  texture->Generate([this](int x, int y) {
    return engine::Color32::From(
        _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)]);
  });
  return texture;
}

float SpritePainter::Circle(Vector2 p, Vector2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

float SpritePainter::Box(Vector2 p, Vector2 centre, Vector2 halfSize, float cornerRadius) {
  // Measured from the centre of the corner circle. For half size 10, corner 2 and a point 12 to
  // the right of the centre, q is (4, -8), and the result is 4 + 0 - 2 = 2 pixels outside.
  const Vector2 q = glm::abs(p - centre) - halfSize + Vector2(cornerRadius);
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float SpritePainter::Stroke(Vector2 p, std::span<const Vector2> points, float radius) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], ab = points[i + 1] - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t to the segment's ends makes the caps round; a segment of zero length is treated
    // as a point to avoid dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  // One point has no segment and becomes a dot. An empty list keeps the huge distance and paints
  // nothing.
  if (points.size() == 1) best = glm::length(p - points[0]);
  return best - radius;
}

// The outline closes itself from the last point to the first, and either winding works.
// Neighbouring points must differ, since the squared edge length is a divisor. Distances stay
// squared until the single root at the end.
float SpritePainter::Polygon(Vector2 p, std::span<const Vector2> v) {
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Crossing count: the sign flips each time a ray to the right crosses an edge.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<float> SpritePainter::StrokeField(std::span<const std::vector<Vector2>> strokes, float radius,
                                              float reach) const {
  // Pixels outside every segment's box keep this value. It exceeds reach, so a threshold up to
  // reach never paints them.
  std::vector<float> field(_pixels.size(), reach + radius + 1.0f);
  for (const auto& points : strokes) {
    // Unlike in Stroke, a list with a single point adds nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const Vector2 a = points[i], b = points[i + 1], ab = b - a;
      const float len2 = glm::dot(ab, ab);
      const float grow = radius + reach + 1.0f;
      // Clipping to the picture leaves an empty range for a segment lying wholly outside it.
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - grow)));
      const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + grow)));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - grow)));
      const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + grow)));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
          const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
          float& d = field[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
          d = std::min(d, glm::length(p - (a + ab * t)) - radius);
        }
    }
  }
  return field;
}

// Truncation maps a pixel centre back to its own index, 7.5 to 7. The field must come from a
// painter of the same size.
float SpritePainter::FieldAt(const std::vector<float>& field, Vector2 p) const {
  const int x = std::clamp(static_cast<int>(p.x), 0, _width - 1);
  const int y = std::clamp(static_cast<int>(p.y), 0, _height - 1);
  return field[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

// Returns segments + 1 points, both ends included. An end angle below the start runs clockwise,
// and 0 to 360 repeats the first point, which closes a stroke.
std::vector<Vector2> SpritePainter::Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees,
                                        int segments) {
  std::vector<Vector2> points;
  segments = std::max(segments, 1);
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / segments);
    points.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
  }
  return points;
}

}  // namespace Orvane::UI::Widgets
