#pragma once
// A graphic that draws a UTF-8 string in a font: size, colour, alignment, line spacing, wrap
// and overflow. The text is laid out once per change (text, font, size, settings or rectangle),
// when the graphic rebuilds; the preferred size is measured once per change when asked.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_generator.h"

namespace engine {

class Text : public Graphic {
 public:
  const std::string& text() const { return _text; }
  // Reuses the string's storage: setting texts of similar length allocates nothing.
  void SetText(std::string_view text);
  // The font used; the default of the text's style when none was set.
  const Font& font() const { return _font ? *_font : *Font::Default(_fontStyle); }
  void SetFont(std::shared_ptr<Font> font);
  FontStyle fontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment);
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  const std::shared_ptr<Texture>& mainTexture() const override { return font().texture(); }

  // Width of the text on one line per explicit line break, and the height it needs when
  // wrapped to the current width.
  float preferredWidth() const;
  float preferredHeight() const;
  // The layout of the last rebuild.
  const TextGenerator& cachedTextGenerator() const { return _generator; }
  // Layouts made so far (rebuilds and measurements).
  int layoutCount() const { return _layoutCount; }
  void OnRectTransformDimensionsChange() override { Changed(); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  TextGenerationSettings Settings(Rect extents) const;
  void Changed();
  void Measure() const;

  std::string _text;
  std::shared_ptr<Font> _font;
  FontStyle _fontStyle = FontStyle::Normal;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  float _lineSpacing = 1.0f;
  HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
  TextGenerator _generator;
  mutable TextGenerator _measure;
  mutable Vector2 _preferred{0.0f};
  mutable bool _measured = false;
  mutable int _layoutCount = 0;
};

}  // namespace engine
