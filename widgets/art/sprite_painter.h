#pragma once
// Paints anti-aliased shapes into a texture from signed distance functions (negative inside, in
// pixels), layer over layer with straight-alpha blending. The widget library draws its default
// sprites with it, so they need no image files and look the same headless and in a window.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Texture;
}

namespace Orvane::UI::Widgets {

class SpritePainter {
 public:
  using Distance = std::function<float(engine::Vector2 pixel)>;

  SpritePainter(int width, int height);

  // Paints colour where the distance is negative, with a one-pixel soft edge.
  void Fill(const Distance& distance, engine::Color colour);
  // Paints a vertical gradient (bottom colour to top colour) inside the shape.
  void FillGradient(const Distance& distance, engine::Color bottom, engine::Color top);
  // The picture as a texture (row 0 at the bottom).
  std::shared_ptr<engine::Texture> ToTexture(std::string name) const;

  int width() const { return _width; }
  int height() const { return _height; }

  // Distance functions.
  static float Circle(engine::Vector2 p, engine::Vector2 centre, float radius);
  static float Box(engine::Vector2 p, engine::Vector2 centre, engine::Vector2 halfSize, float cornerRadius);
  // A line of thickness 2 x radius with round caps through the points.
  static float Stroke(engine::Vector2 p, std::span<const engine::Vector2> points, float radius);
  static float Polygon(engine::Vector2 p, std::span<const engine::Vector2> points);
  // The distance to a set of strokes (thickness 2 x radius) for every pixel, each segment
  // measured only over its own box grown by reach: farther pixels read reach + radius or more.
  // Much cheaper than Stroke per pixel for many segments; read it with FieldAt.
  std::vector<float> StrokeField(std::span<const std::vector<engine::Vector2>> strokes, float radius,
                                 float reach) const;
  // A field's value at a pixel position (clamped to the picture).
  float FieldAt(const std::vector<float>& field, engine::Vector2 p) const;
  // Points on an arc, angles in degrees counter-clockwise from +x.
  static std::vector<engine::Vector2> Arc(engine::Vector2 centre, float radius, float fromDegrees,
                                          float toDegrees, int segments);

 private:
  void Blend(int x, int y, engine::Color colour, float coverage);

  int _width, _height;
  std::vector<engine::Color> _pixels;
};

}  // namespace Orvane::UI::Widgets
