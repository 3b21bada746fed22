#pragma once
// RGBA colour with 8-bit channels, as UI vertices carry it.
#include <cstdint>

#include "engine/math/color.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Channels are clamped to [0, 1] and rounded to the nearest step.
  static Color32 From(const Color& c);
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
  bool operator==(const Color32&) const = default;
};

}  // namespace engine
