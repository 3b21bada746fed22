/*
 * Point and overlap tests for rectangles.
 */
#include "engine/math/rect.h"

#include <algorithm>

namespace engine {

bool Rect::Contains(Vector2 p) const {
  // A negative size swaps the edges: x = 5 with width -2 covers 3 up to but excluding 5.
  const float x0 = std::min(xMin(), xMax()), x1 = std::max(xMin(), xMax());
  const float y0 = std::min(yMin(), yMax()), y1 = std::max(yMin(), yMax());
  return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

bool Rect::Overlaps(const Rect& o) const {
  return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

}  // namespace engine
