/*
 * Holds two records for each world: the default fonts, normal and bold, and the loader with the
 * fonts it has opened. Default falls back from bold to normal, and InstallDefault keeps the normal
 * one non-null, so the reference it returns points to a font. The rest computes fixed-ratio glyph
 * metrics.
 */
#include "engine/ui/font.h"

#include <map>

#include "engine/core/world_local.h"

namespace engine {
namespace {
struct Defaults {
  std::shared_ptr<Font> normal = std::make_shared<FixedMetricFont>();
  std::shared_ptr<Font> bold;  // null: the normal one
};
Defaults& Installed() {
  static WorldLocal<Defaults> slot;  // each world has its own
  return slot.Get();
}

struct Loaded {
  Font::Loader loader;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;  // null: could not be opened
};

Loaded& Fonts() {
  static WorldLocal<Loaded> slot;
  return slot.Get();
}
}  // namespace

void Font::InstallLoader(Loader loader) {
  // Fonts opened by the previous loader, and its remembered failures, are dropped so that later
  // loads ask the new one.
  Fonts().loader = std::move(loader);
  Fonts().fonts.clear();
}

bool Font::HasLoader() { return static_cast<bool>(Fonts().loader); }

std::shared_ptr<Font> Font::Load(std::string_view resourceName) {
  Loaded& loaded = Fonts();
  if (const auto it = loaded.fonts.find(resourceName); it != loaded.fonts.end()) return it->second;
  std::shared_ptr<Font> font = loaded.loader ? loaded.loader(resourceName) : nullptr;
  // A null result is stored too, so a name that failed is not tried again until InstallLoader
  // clears the map.
  loaded.fonts.emplace(std::string(resourceName), font);
  return font;
}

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
  // At size 20 with the default ratios the ascent is 16, so the quad spans y from -4 to 16 and is
  // 10 wide.
  out.bounds = {0.0f, Ascent(size) - s, out.advance, s};  // one line high, from the descent up
  out.uv = {0.0f, 0.0f, 1.0f, 1.0f};
  return true;
}

}  // namespace engine
