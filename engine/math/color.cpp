/*
 * Converts byte and hex text colours to float channels and blends them; both parsing and byte
 * input end in FromBytes.
 */
#include "engine/math/color.h"

#include <cstring>

#include "engine/math/mathf.h"

namespace engine {

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
  if (text == nullptr || text[0] != '#') return false;
  const size_t len = std::strlen(text + 1);
  if (len != 6 && len != 8) return false;
  // Alpha starts opaque, so the six-digit form needs no special case.
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Two digits make one byte: "80" is 8 * 16 + 0 = 128.
  for (size_t i = 0; i < len / 2; ++i) {
    const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  // Written only after all digits have parsed, so a failed call leaves out unchanged.
  out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
