#include "engine/ui/font.h"

#include "engine/core/access_points.h"

namespace engine {
namespace {
struct Defaults {
  std::shared_ptr<Font> normal = std::make_shared<FixedMetricFont>();
  std::shared_ptr<Font> bold;  // null: the normal one
};
Defaults& Installed() {
  static Defaults* fonts = [] {
    auto* f = new Defaults();
    AccessPoints::Register("Font::Default", [f] { *f = Defaults(); });
    return f;
  }();
  return *fonts;
}
}  // namespace

const std::shared_ptr<Font>& Font::Default(FontStyle style) {
  const Defaults& d = Installed();
  return style == FontStyle::Bold && d.bold ? d.bold : d.normal;
}

void Font::InstallDefault(std::shared_ptr<Font> font, FontStyle style) {
  Defaults& d = Installed();
  if (style == FontStyle::Bold)
    d.bold = std::move(font);
  else
    d.normal = font ? std::move(font) : std::make_shared<FixedMetricFont>();
}

bool FixedMetricFont::GetGlyph(char32_t codePoint, int size, GlyphInfo& out) const {
  if (codePoint < 0x20 || codePoint == 0x7f) return false;
  const float s = static_cast<float>(size);
  out.advance = _advanceRatio * s;
  out.bounds = {0.0f, Ascent(size) - s, out.advance, s};  // one line high, from the descent up
  out.uv = {0.0f, 0.0f, 1.0f, 1.0f};
  return true;
}

}  // namespace engine
