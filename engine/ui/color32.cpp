/*
 * Converts float colours to bytes, saturating before the cast: 0.5 becomes 127.5, which lround
 * turns into 128.
 */
#include "engine/ui/color32.h"

#include <cmath>

namespace engine {
namespace {
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace engine
