#pragma once
// RGBA colour with float channels in [0, 1].
#include <cstdint>

namespace engine {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // From 8-bit channels.
  static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  // From "#RRGGBB" or "#RRGGBBAA"; false when the text is not one of those forms.
  static bool TryParseHtml(const char* text, Color& out);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

namespace Colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1};
}  // namespace Colors

Color Lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]
Color LerpUnclamped(const Color& a, const Color& b, float t);

}  // namespace engine
