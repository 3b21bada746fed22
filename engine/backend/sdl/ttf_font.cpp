/*
 * Turns a font file into scaled glyph metrics and a coverage texture, using SDL_ttf or a cache
 * file. Open reads the file and its line metrics; the first request for a glyph, the count or the
 * texture runs MakeGlyphs, which loads the glyph table from the cache or rasterises it. MakeAtlas
 * builds the texture, then closes the face and frees the file's bytes, so whatever needs those
 * must run before it.
 */
#include "engine/backend/sdl/ttf_font.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/backend/sdl/glyph_atlas_file.h"
#include "engine/core/log.h"
#include "engine/ui/texture.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours in

// The characters that get a glyph. The list and its order also go into SourceKey, so changing
// either changes the key.
std::vector<char32_t> Repertoire() {
  std::vector<char32_t> codes;
  for (char32_t c = 0x20; c < 0x7F; ++c) codes.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
  for (char32_t c : {U'•', U'…', U'–', U'—', U'‘', U'’', U'“', U'”', U'←', U'→', U'↑', U'↓', U'✓', U'✗', U'★',
                     U'☆', U'♥', U'€', U'\uFFFD'})
    codes.push_back(c);
  return codes;
}

bool StartTtf() {
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  Log::Error("TtfFont::Open(): SDL_ttf: {}", TTF_GetError());
  return false;
}

struct Rendered {
  char32_t code;
  SDL_Surface* surface;
  int advance;
};

// A pixel's coverage in SDL_ttf's blended surface (rows from the top).
uint8_t AlphaAt(const SDL_Surface& s, int col, int row) {
  const auto* line = static_cast<const uint8_t*>(s.pixels) + row * s.pitch;
  Uint32 pixel = 0;
  // Copying the bytes avoids a misaligned read. It needs four bytes per pixel and an alpha mask,
  // which Rasterise ensures by converting other surfaces.
  std::copy_n(line + col * 4, 4, reinterpret_cast<uint8_t*>(&pixel));
  return static_cast<uint8_t>((pixel & s.format->Amask) >> s.format->Ashift);
}

}  // namespace

// The upper 32 bits are a checksum of everything that shapes the atlas besides the font, the lower
// 32 one of the font file. Changing kPadding, for example, changes the upper half, so a cache made
// with the old value no longer matches.
uint64_t TtfFont::SourceKey(const std::vector<uint8_t>& fontFile) {
  int ftMajor = 0, ftMinor = 0, ftPatch = 0;
  if (StartTtf()) TTF_GetFreeTypeVersion(&ftMajor, &ftMinor, &ftPatch);
  const SDL_version* ttf = TTF_Linked_Version();
  std::string recipe = fmt::format("size {} width {} padding {} SDL_ttf {}.{}.{} FreeType {}.{}.{} bytes {}",
                                   kBaseSize, kAtlasWidth, kPadding, ttf->major, ttf->minor, ttf->patch,
                                   ftMajor, ftMinor, ftPatch, fontFile.size());
  for (char32_t c : Repertoire()) recipe += fmt::format(" {:x}", static_cast<uint32_t>(c));
  const uint32_t file = GlyphAtlasFile::Crc32(fontFile.data(), fontFile.size());
  const auto* text = reinterpret_cast<const uint8_t*>(recipe.data());
  return (static_cast<uint64_t>(GlyphAtlasFile::Crc32(text, recipe.size())) << 32) | file;
}

std::shared_ptr<TtfFont> TtfFont::Open(const std::string& path, std::string name,
                                       std::filesystem::path cacheFile) {
  if (!StartTtf()) return nullptr;
  std::shared_ptr<TtfFont> font(new TtfFont(std::move(name)));
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  // The limit keeps the size within the int that SDL_RWFromConstMem takes.
  if (!ec && in && size < (1u << 30)) {
    font->_file.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(font->_file.data()), static_cast<std::streamsize>(size)))
      font->_file.clear();
  }
  // SDL_ttf reads the face from the bytes kept with the font until its glyphs are made.
  SDL_RWops* bytes = font->_file.empty()
                         ? nullptr
                         : SDL_RWFromConstMem(font->_file.data(), static_cast<int>(font->_file.size()));
  // The 1 makes SDL_ttf close the stream itself; the bytes stay owned by _file.
  font->_ttf = bytes ? TTF_OpenFontRW(bytes, 1, kBaseSize) : nullptr;
  if (!font->_ttf) {
    Log::Error("TtfFont::Open(): cannot read {}: {}", path,
               font->_file.empty() ? "no such file" : TTF_GetError());
    return nullptr;
  }
  // Taken now, because the face is gone once the atlas is made.
  font->_lineSkip = static_cast<float>(TTF_FontLineSkip(font->_ttf));
  font->_ascent = static_cast<float>(TTF_FontAscent(font->_ttf));
  font->_cacheFile = std::move(cacheFile);
  return font;
}

TtfFont::~TtfFont() {
  // Members are destroyed after this body, so _file still holds the bytes the face reads.
  if (_ttf) TTF_CloseFont(_ttf);
}

const std::shared_ptr<Texture>& TtfFont::texture() const {
  MakeGlyphs();
  MakeAtlas();
  return _atlas ? _atlas : Texture::white();
}

size_t TtfFont::glyphCount() const {
  MakeGlyphs();
  return _glyphs.size();
}

// False for a character without a glyph or a size of zero or less. Advance and bounds scale, but
// uv does not: at k = 0.5 an advance of 20 becomes 10, from the same part of the atlas.
bool TtfFont::GetGlyph(char32_t codePoint, int size, GlyphInfo& out) const {
  MakeGlyphs();
  const auto it = _glyphs.find(codePoint);
  if (it == _glyphs.end() || size <= 0) return false;
  const float k = Scale(size);
  out = it->second;
  out.advance *= k;
  out.bounds = Rect{out.bounds.x * k, out.bounds.y * k, out.bounds.width * k, out.bounds.height * k};
  return true;
}

void TtfFont::MakeGlyphs() const {
  if (_made) return;
  _made = true;
  // Computed while _file still holds the bytes; RasteriseAndKeep stamps it on the atlas it writes.
  _key = SourceKey(_file);
  std::optional<GlyphAtlas> atlas;
  if (!_cacheFile.empty()) {
    // The glyphs only: the picture is read when it is first drawn.
    GlyphAtlasFile::Refusal why;
    atlas = GlyphAtlasFile::Read(_cacheFile, _key, why, false);
    ReportCache(why);
  }
  _fromCache = atlas.has_value();
  if (!atlas) atlas = RasteriseAndKeep();
  // Copied out, because MakeAtlas drops _cached while GetGlyph goes on reading _glyphs.
  for (const auto& [code, glyph] : atlas->glyphs) _glyphs[code] = glyph;
  _cached = std::make_unique<GlyphAtlas>(std::move(*atlas));
  // A fresh atlas already has its picture. One from the cache leaves the face open, so MakeAtlas
  // can still rasterise if the picture cannot be read.
  if (!_fromCache) MakeAtlas();
}

void TtfFont::MakeAtlas() const {
  if (_atlas || !_cached) return;
  GlyphAtlas& atlas = *_cached;
  if (atlas.coverage.empty()) {
    GlyphAtlasFile::Refusal why;
    if (!GlyphAtlasFile::ReadCoverage(_cacheFile, atlas, why)) {
      ReportCache(why);
      // The same font and rasteriser make the same glyphs the text was laid out with.
      atlas = RasteriseAndKeep();
      _fromCache = false;
    }
  }
  // The face reads from _file, so it closes before the bytes go. The swap below releases their
  // memory, which clear() would not.
  TTF_CloseFont(_ttf);
  _ttf = nullptr;
  std::vector<uint8_t>().swap(_file);
  _atlas = std::make_shared<Texture>(name() + " atlas", atlas.width, atlas.height);
  _atlas->SetCoverage(std::move(atlas.coverage));
  _cached.reset();
}

void TtfFont::ReportCache(const GlyphAtlasFile::Refusal& why) const {
  // A missing or outdated cache is routine; a damaged one is worth a line.
  if (why.kind == GlyphAtlasFile::Refusal::Kind::Damaged)
    Log::Warning("TtfFont: glyph cache {} is damaged ({}); rasterising {} anew", _cacheFile.string(),
                 why.reason, name());
}

GlyphAtlas TtfFont::RasteriseAndKeep() const {
  GlyphAtlas atlas = Rasterise();
  atlas.sourceKey = _key;
  std::string error;
  // A failed write costs only another rasterising in a later run; the atlas is used all the same.
  if (!_cacheFile.empty() && !GlyphAtlasFile::Write(_cacheFile, atlas, error))
    Log::Warning("TtfFont: glyph cache of {} not kept: {}", name(), error);
  return atlas;
}

GlyphAtlas TtfFont::Rasterise() const {
  // Render every glyph, then shelf-pack them into rows of the atlas.
  std::vector<Rendered> rendered;
  int x = kPadding, y = kPadding, rowHeight = 0;
  std::vector<SDL_Rect> places;
  GlyphAtlas atlas;
  for (char32_t code : Repertoire()) {
    int minx, maxx, miny, maxy, advance;
    if (!TTF_GlyphIsProvided32(_ttf, code) ||
        TTF_GlyphMetrics32(_ttf, code, &minx, &maxx, &miny, &maxy, &advance))
      continue;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(_ttf, code, SDL_Color{255, 255, 255, 255});
    if (s && (s->format->BytesPerPixel != 4 || s->format->Amask == 0)) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(s);
      s = rgba;
    }
    if (!s) {
      // Nothing to draw (a space): the glyph still moves the pen.
      GlyphInfo glyph;
      glyph.advance = static_cast<float>(advance);
      atlas.glyphs.emplace_back(code, glyph);
      continue;
    }
    // A glyph that would cross the right edge starts a new row. At x 2000 a width of 50 needs 2052
    // of 2048, so x returns to 2, and y goes from 2 to 64 if the row was 60 high.
    if (x + s->w + kPadding > kAtlasWidth) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    places.push_back({x, y, s->w, s->h});
    rendered.push_back({code, s, advance});
    x += s->w + kPadding;
    rowHeight = std::max(rowHeight, s->h);
  }
  // The smallest power of two that holds the last row and its padding: y 64 with a row of 60 needs
  // 126 and gets 128.
  int height = 1;
  while (height < y + rowHeight + kPadding) height *= 2;

  atlas.width = kAtlasWidth;
  atlas.height = height;
  atlas.coverage.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);
  for (size_t i = 0; i < rendered.size(); ++i) {
    const SDL_Rect& r = places[i];
    SDL_Surface* s = rendered[i].surface;
    for (int row = 0; row < s->h; ++row) {
      // Surface rows run top to bottom, atlas rows bottom to top.
      uint8_t* line =
          atlas.coverage.data() + static_cast<size_t>(height - 1 - (r.y + row)) * kAtlasWidth + r.x;
      for (int col = 0; col < s->w; ++col) line[col] = AlphaAt(*s, col, row);
    }
    GlyphInfo glyph;
    glyph.advance = static_cast<float>(rendered[i].advance);
    // The blended surface spans the line: its top is the ascent above the baseline.
    glyph.bounds = Rect{0.0f, _ascent - s->h, static_cast<float>(s->w), static_cast<float>(s->h)};
    // The v axis is flipped to match the rows written above. For y 2 and height 60 in an atlas 128
    // high, v runs from 66/128 to 126/128.
    glyph.uv =
        Vector4(static_cast<float>(r.x) / kAtlasWidth, static_cast<float>(height - r.y - r.h) / height,
                static_cast<float>(r.x + r.w) / kAtlasWidth, static_cast<float>(height - r.y) / height);
    atlas.glyphs.emplace_back(rendered[i].code, glyph);
    // Surfaces live until here because the rows are placed from the bottom, which needs the final
    // height.
    SDL_FreeSurface(s);
  }
  return atlas;
}

}  // namespace engine
