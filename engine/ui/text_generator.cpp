/*
 * Lays text out in stages that share member buffers: Populate decodes to code points, BreakLines
 * cuts them into lines, PlaceGlyphs turns the visible lines into positioned quads, and
 * AddGlyphQuads later copies those into a mesh. Each stage reads what the one before it left, so
 * their order is fixed. The font is held as a plain pointer without ownership; AddGlyphQuads does
 * not use it and needs only the stored quads.
 */
#include "engine/ui/text_generator.h"

#include <cmath>

#include "engine/ui/vertex_helper.h"

namespace engine {
namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

// 0, 0.5 or 1 along each axis (x from the left, y from the top).
Vector2 AnchorFactors(TextAnchor a) {
  // Relies on the enum running row by row: MiddleRight is 5, so 5 % 3 = 2 and 5 / 3 = 1 give (1,
  // 0.5).
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

void TextGenerator::DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // The whole sequence must fit in the text before its continuation bytes are read. If the text
    // ends in E2 82, a lead byte wanting two more but finding one, each of the two bytes becomes
    // its own U+FFFD, since a failure advances by one byte only.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}

float TextGenerator::Advance(char32_t c) const {
  GlyphInfo g;
  return _font->GetGlyph(c, _fontSize, g) ? g.advance : 0.0f;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
  _lines.clear();
  _glyphs.clear();
  _blockSize = Vector2(0.0f);
  DecodeUtf8(text, _chars);
  _font = s.font;
  _fontSize = s.fontSize;
  if (!_font || _fontSize <= 0 || _chars.empty()) return;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.extents.width > 0.0f;
  BreakLines(wrap ? s.extents.width : INFINITY);
  const float lineHeight = _font->LineHeight(_fontSize) * s.lineSpacing;
  int visible = static_cast<int>(_lines.size());
  if (s.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
    // A tiny tolerance keeps a line that fits exactly.
    const int fit = static_cast<int>(std::floor(s.extents.height / lineHeight + 1e-4f));
    if (fit < visible) visible = fit < 0 ? 0 : fit;
  }
  for (const TextLine& l : _lines) _blockSize.x = std::max(_blockSize.x, l.width);
  _blockSize.y = static_cast<float>(_lines.size()) * lineHeight;
  PlaceGlyphs(s, visible);
}

// Fills each line until the next character would pass the limit, then goes back to the last space
// run. With characters 10 wide and a limit of 45, "ab cd" would reach 50 at d, so "ab " is stored
// with 3 characters and width 20, and the next line starts at c.
void TextGenerator::BreakLines(float maxWidth) {
  const int n = static_cast<int>(_chars.size());
  int start = 0;
  // Running while start equals n gives a text that ends in a line feed its last, empty line.
  while (start <= n) {
    float width = 0.0f, widthAtBreak = 0.0f;
    int breakAt = -1;  // index just after the last space run of the line
    int i = start;
    for (; i < n && _chars[static_cast<size_t>(i)] != U'\n'; ++i) {
      const char32_t c = _chars[static_cast<size_t>(i)];
      if (IsSpace(c)) {
        // Only the first space of a run records the width, which leaves the whole run out of it.
        if (breakAt != i) widthAtBreak = width;
        width += Advance(c);
        breakAt = i + 1;
        continue;
      }
      const float a = Advance(c);
      // The test i > start keeps at least one character on a wrapped line, so a glyph wider than
      // the limit cannot stall the loop.
      if (width + a > maxWidth && i > start) {
        if (breakAt > start) {
          _lines.push_back({start, breakAt - start, widthAtBreak, 0.0f});
          start = breakAt;
        } else {
          _lines.push_back({start, i - start, width, 0.0f});  // one long word: cut it
          start = i;
        }
        // The loop's ++i brings i back to start, so characters carried over are measured again for
        // the new line.
        i = start - 1;
        width = 0.0f;
        breakAt = -1;
        continue;
      }
      width += a;
    }
    // Trailing spaces do not count towards the width.
    float trimmed = width;
    for (int k = i - 1; k >= start && IsSpace(_chars[static_cast<size_t>(k)]); --k)
      trimmed -= Advance(_chars[static_cast<size_t>(k)]);
    _lines.push_back({start, i - start, trimmed, 0.0f});
    start = i + 1;  // past the line feed (or past the end)
  }
}

void TextGenerator::PlaceGlyphs(const TextGenerationSettings& s, int visibleLines) {
  const float lineHeight = _font->LineHeight(_fontSize) * s.lineSpacing;
  const Vector2 f = AnchorFactors(s.alignment);
  const float blockHeight = static_cast<float>(visibleLines) * lineHeight;
  // With a height of 100, a visible block of 40 and a middle anchor, the top sits 30 below yMax.
  const float top = s.extents.yMax() - (s.extents.height - blockHeight) * f.y;
  for (int li = 0; li < static_cast<int>(_lines.size()); ++li) {
    TextLine& line = _lines[static_cast<size_t>(li)];
    line.baseline = top - _font->Ascent(_fontSize) - static_cast<float>(li) * lineHeight;
    // Lines cut by truncation still get a baseline, but no glyphs.
    if (li >= visibleLines) continue;
    float pen = s.extents.xMin() + (s.extents.width - line.width) * f.x;
    for (int k = line.firstChar; k < line.firstChar + line.charCount; ++k) {
      GlyphInfo g;
      if (!_font->GetGlyph(_chars[static_cast<size_t>(k)], _fontSize, g)) continue;
      if (!IsSpace(_chars[static_cast<size_t>(k)]))
        _glyphs.push_back(
            {k, {pen + g.bounds.x, line.baseline + g.bounds.y, g.bounds.width, g.bounds.height}, g.uv});
      pen += g.advance;
    }
  }
}

void TextGenerator::AddGlyphQuads(Color32 color, VertexHelper& vh) const {
  for (const LaidOutGlyph& g : _glyphs) {
    const int start = vh.currentVertCount();
    const Rect& q = g.quad;
    vh.AddVert({q.xMin(), q.yMin(), 0.0f}, color, {g.uv.x, g.uv.y});
    vh.AddVert({q.xMin(), q.yMax(), 0.0f}, color, {g.uv.x, g.uv.w});
    vh.AddVert({q.xMax(), q.yMax(), 0.0f}, color, {g.uv.z, g.uv.w});
    vh.AddVert({q.xMax(), q.yMin(), 0.0f}, color, {g.uv.z, g.uv.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
  }
}

}  // namespace engine
