/*
 * Lays a string out with two generators. One holds the layout that is drawn and is filled during
 * mesh population; the other is scratch for preferred sizes, so measuring does not disturb the
 * drawn glyphs. Setters return early on an equal value and otherwise mark the vertices dirty;
 * those that can alter the measured size go through Changed, which also drops the cached
 * measurement.
 */
#include "engine/ui/text.h"

#include "engine/ui/vertex_helper.h"

namespace engine {

void Text::SetText(std::string_view text) {
  if (text == _text) return;
  _text.assign(text);
  Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  if (font == _font) return;
  _font = std::move(font);
  SetMaterialDirty();
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  if (style == _fontStyle) return;
  _fontStyle = style;
  SetMaterialDirty();
  Changed();
}

void Text::SetFontSize(int size) {
  if (size == _fontSize) return;
  _fontSize = size;
  Changed();
}

// Alignment moves glyphs without changing the block size, so the cached measurement stays valid.
void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == _alignment) return;
  _alignment = alignment;
  SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (mode == _horizontalOverflow) return;
  _horizontalOverflow = mode;
  Changed();
}

// Measure forces its own vertical mode, so the cached measurement survives this change too.
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  if (mode == _verticalOverflow) return;
  _verticalOverflow = mode;
  SetVerticesDirty();
}

void Text::Changed() {
  _measured = false;
  SetVerticesDirty();
}

TextGenerationSettings Text::Settings(Rect extents) const {
  TextGenerationSettings s;
  s.font = &font();
  s.fontSize = _fontSize;
  s.lineSpacing = _lineSpacing;
  s.alignment = _alignment;
  s.horizontalOverflow = _horizontalOverflow;
  s.verticalOverflow = _verticalOverflow;
  s.extents = extents;
  return s;
}

// Width comes from a pass with wrapping off, height from a second pass at the current width in the
// text's own wrap mode. A width of 0 or less turns wrapping off there as well, so the height is
// then that of the unwrapped lines.
void Text::Measure() const {
  if (_measured) return;
  TextGenerationSettings s = Settings({});
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  _measure.Populate(_text, s);
  _preferred.x = _measure.size().x;
  s = Settings({0.0f, 0.0f, rectTransform().rect().width, 0.0f});
  s.verticalOverflow = VerticalWrapMode::Overflow;
  _measure.Populate(_text, s);
  _preferred.y = _measure.size().y;
  _layoutCount += 2;
  _measured = true;
}

float Text::preferredWidth() const {
  Measure();
  return _preferred.x;
}

float Text::preferredHeight() const {
  Measure();
  return _preferred.y;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  _generator.Populate(_text, Settings(GetPixelAdjustedRect()));
  ++_layoutCount;
  _generator.AddGlyphQuads(Color32::From(color()), vh);
}

}  // namespace engine
