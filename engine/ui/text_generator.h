#pragma once
// Lays out UTF-8 text in a rectangle: line breaks, word wrap, alignment and one quad per
// visible glyph. Text is handled by code point, never by byte, so multi-byte characters are
// never split. Storage is kept between layouts.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/color32.h"
#include "engine/ui/font.h"

namespace engine {

class VertexHelper;

enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// The anchors by their authored names, for readers of authored data.
inline constexpr std::pair<const char*, TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

struct TextGenerationSettings {
  const Font* font = nullptr;
  int fontSize = 14;
  float lineSpacing = 1.0f;  // multiplies the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Rect extents;  // the rectangle to lay out in, local pixels
};

struct TextLine {
  int firstChar = 0;   // index of the first code point
  int charCount = 0;   // code points on the line, trailing spaces included
  float width = 0.0f;  // without trailing spaces
  float baseline = 0.0f;
};

struct LaidOutGlyph {
  int charIndex = 0;  // index of the code point
  Rect quad;
  Vector4 uv{0.0f};
};

class TextGenerator {
 public:
  // Lays out text; a null font or a size <= 0 lays out nothing.
  void Populate(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<TextLine>& lines() const { return _lines; }
  const std::vector<LaidOutGlyph>& glyphs() const { return _glyphs; }
  // Code points of the last text laid out.
  const std::vector<char32_t>& characters() const { return _chars; }
  // Size of the laid-out block: widest line, and lines x line height (lines cut by
  // truncation included).
  Vector2 size() const { return _blockSize; }
  // Adds one quad in the colour per glyph laid out, two triangles each.
  void AddGlyphQuads(Color32 color, VertexHelper& vh) const;

  // Decodes UTF-8; invalid bytes become U+FFFD.
  static void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

 private:
  float Advance(char32_t c) const;
  void BreakLines(float maxWidth);
  void PlaceGlyphs(const TextGenerationSettings& s, int visibleLines);

  const Font* _font = nullptr;
  int _fontSize = 0;
  std::vector<char32_t> _chars;
  std::vector<TextLine> _lines;
  std::vector<LaidOutGlyph> _glyphs;
  Vector2 _blockSize{0.0f};
};

}  // namespace engine
