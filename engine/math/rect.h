#pragma once
// Axis-aligned 2-D rectangle: position of the lower-left corner and size.
#include "engine/math/vector.h"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  static Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  // Includes the lower edges, excludes the upper ones; works for negative sizes.
  bool Contains(Vector2 point) const;
  bool Overlaps(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
