#include "engine/ui/font.h"

#include "engine/core/access_points.h"

namespace engine {
namespace {
std::shared_ptr<Font>& Installed() {
  static std::shared_ptr<Font>* font = [] {
    auto* f = new std::shared_ptr<Font>(std::make_shared<FixedMetricFont>());
    AccessPoints::Register("Font::Default", [f] { *f = std::make_shared<FixedMetricFont>(); });
    return f;
  }();
  return *font;
}
}  // namespace

const std::shared_ptr<Font>& Font::Default() { return Installed(); }

void Font::InstallDefault(std::shared_ptr<Font> font) {
  Installed() = font ? std::move(font) : std::make_shared<FixedMetricFont>();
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
