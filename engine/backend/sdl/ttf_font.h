#pragma once
// A font from a TrueType file through SDL_ttf: the glyphs of Latin text (ASCII, Latin-1 and a few
// symbols) rasterised once at a base size into one atlas; other sizes scale the base glyphs.
// The atlas is white with coverage in alpha, so text tints like any graphic.
// Opening reads the file and its line metrics only; the glyphs are made when the first glyph is
// asked for and the atlas when it is first drawn (a font no text of the run uses costs nothing
// more), read from the cache file when it holds this font's atlas, else rasterised and written to
// it. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/glyph_atlas_file.h"
#include "engine/ui/font.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier): SDL_ttf's own name for it.
struct _TTF_Font;  // TTF_Font, without SDL_ttf's header here

namespace engine {

class TtfFont : public Font {
 public:
  static constexpr int kBaseSize = 96;

  // Reads the file; null (logged) when it cannot be read. With a cache file, the glyphs come
  // from it when it is whole and was made from this file by this rasteriser; a missing, stale or
  // damaged one is rasterised anew and rewritten (a damaged one is logged). No cache file: none
  // is read or written.
  static std::shared_ptr<TtfFont> Open(const std::string& path, std::string name,
                                       std::filesystem::path cacheFile = {});
  ~TtfFont() override;

  bool GetGlyph(char32_t codePoint, int size, GlyphInfo& out) const override;
  float LineHeight(int size) const override { return _lineSkip * Scale(size); }
  float Ascent(int size) const override { return _ascent * Scale(size); }
  const std::shared_ptr<Texture>& texture() const override;
  size_t glyphCount() const;
  // Whether the glyphs were made yet, and whether they came from the cache file.
  bool glyphsMade() const { return _made; }
  bool glyphsFromCache() const { return _fromCache; }

  // What a cache file must have been made from for this font file: its bytes, the base size,
  // the atlas layout, the repertoire and the rasteriser's versions.
  static uint64_t SourceKey(const std::vector<uint8_t>& fontFile);

 private:
  explicit TtfFont(std::string name) : Font(std::move(name)) {}
  static float Scale(int size) { return static_cast<float>(size) / kBaseSize; }
  void MakeGlyphs() const;
  void MakeAtlas() const;
  GlyphAtlas Rasterise() const;
  GlyphAtlas RasteriseAndKeep() const;  // and written to the cache file
  void ReportCache(const GlyphAtlasFile::Refusal& why) const;

  mutable std::vector<uint8_t> _file;  // the font file, until the atlas is made
  mutable _TTF_Font* _ttf = nullptr;   // open on _file, until the atlas is made
  mutable uint64_t _key = 0;
  mutable std::unique_ptr<GlyphAtlas> _cached;  // glyphs made, atlas not yet
  std::filesystem::path _cacheFile;
  mutable bool _made = false, _fromCache = false;
  mutable std::shared_ptr<Texture> _atlas;
  mutable std::unordered_map<char32_t, GlyphInfo> _glyphs;  // at the base size
  float _lineSkip = kBaseSize, _ascent = kBaseSize * 0.8f;
};

}  // namespace engine
