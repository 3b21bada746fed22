#pragma once
// A font from a TrueType file through SDL_ttf: the glyphs of Latin text (ASCII, Latin-1 and a few
// symbols) rasterised once at a base size into one atlas; other sizes scale the base glyphs.
// The atlas is white with coverage in alpha, so text tints like any graphic.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/font.h"

namespace engine {

class TtfFont : public Font {
 public:
  static constexpr int kBaseSize = 96;

  // Loads and rasterises the file; null (logged) when it cannot be read.
  static std::shared_ptr<TtfFont> Open(const std::string& path, std::string name);

  bool GetGlyph(char32_t codePoint, int size, GlyphInfo& out) const override;
  float LineHeight(int size) const override { return _lineSkip * Scale(size); }
  float Ascent(int size) const override { return _ascent * Scale(size); }
  const std::shared_ptr<Texture>& texture() const override { return _atlas; }
  size_t glyphCount() const { return _glyphs.size(); }

 private:
  explicit TtfFont(std::string name) : Font(std::move(name)) {}
  static float Scale(int size) { return static_cast<float>(size) / kBaseSize; }

  std::shared_ptr<Texture> _atlas;
  std::unordered_map<char32_t, GlyphInfo> _glyphs;  // at the base size
  float _lineSkip = kBaseSize, _ascent = kBaseSize * 0.8f;
};

}  // namespace engine
