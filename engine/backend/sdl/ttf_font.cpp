#include "engine/backend/sdl/ttf_font.h"

#include <SDL_ttf.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/texture.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours in

std::vector<char32_t> Repertoire() {
  std::vector<char32_t> codes;
  for (char32_t c = 0x20; c < 0x7F; ++c) codes.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
  for (char32_t c : {U'•', U'…', U'–', U'—', U'‘', U'’', U'“', U'”', U'←', U'→', U'↑', U'↓', U'✓', U'✗', U'★',
                     U'☆', U'♥', U'€', U'\uFFFD'})
    codes.push_back(c);
  return codes;
}

struct Rendered {
  char32_t code;
  SDL_Surface* surface;
  int advance;
};

}  // namespace

std::shared_ptr<TtfFont> TtfFont::Open(const std::string& path, std::string name) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("TtfFont::Open(): SDL_ttf: {}", TTF_GetError());
    return nullptr;
  }
  TTF_Font* ttf = TTF_OpenFont(path.c_str(), kBaseSize);
  if (!ttf) {
    Log::Error("TtfFont::Open(): cannot read {}: {}", path, TTF_GetError());
    return nullptr;
  }
  std::shared_ptr<TtfFont> font(new TtfFont(std::move(name)));
  font->_lineSkip = static_cast<float>(TTF_FontLineSkip(ttf));
  font->_ascent = static_cast<float>(TTF_FontAscent(ttf));

  // Render every glyph, then shelf-pack them into rows of the atlas.
  std::vector<Rendered> rendered;
  int x = kPadding, y = kPadding, rowHeight = 0;
  std::vector<SDL_Rect> places;
  for (char32_t code : Repertoire()) {
    int minx, maxx, miny, maxy, advance;
    if (!TTF_GlyphIsProvided32(ttf, code) ||
        TTF_GlyphMetrics32(ttf, code, &minx, &maxx, &miny, &maxy, &advance))
      continue;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf, code, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!rgba) {
      // Nothing to draw (a space): the glyph still moves the pen.
      font->_glyphs[code].advance = static_cast<float>(advance);
      continue;
    }
    if (x + rgba->w + kPadding > kAtlasWidth) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    places.push_back({x, y, rgba->w, rgba->h});
    rendered.push_back({code, rgba, advance});
    x += rgba->w + kPadding;
    rowHeight = std::max(rowHeight, rgba->h);
  }
  TTF_CloseFont(ttf);
  int height = 1;
  while (height < y + rowHeight + kPadding) height *= 2;

  font->_atlas = std::make_shared<Texture>(font->name() + " atlas", kAtlasWidth, height);
  font->_atlas->Fill(Color32(255, 255, 255, 0));
  for (size_t i = 0; i < rendered.size(); ++i) {
    const SDL_Rect& r = places[i];
    SDL_Surface* s = rendered[i].surface;
    for (int row = 0; row < s->h; ++row) {
      const auto* line = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
      // Surface rows run top to bottom, texture rows bottom to top.
      for (int col = 0; col < s->w; ++col)
        font->_atlas->SetPixel(r.x + col, height - 1 - (r.y + row),
                               Color32(255, 255, 255, line[col * 4 + 3]));
    }
    GlyphInfo glyph;
    glyph.advance = static_cast<float>(rendered[i].advance);
    // The blended surface spans the line: its top is the ascent above the baseline.
    glyph.bounds = Rect{0.0f, font->_ascent - s->h, static_cast<float>(s->w), static_cast<float>(s->h)};
    glyph.uv =
        Vector4(static_cast<float>(r.x) / kAtlasWidth, static_cast<float>(height - r.y - r.h) / height,
                static_cast<float>(r.x + r.w) / kAtlasWidth, static_cast<float>(height - r.y) / height);
    font->_glyphs[rendered[i].code] = glyph;
    SDL_FreeSurface(s);
  }
  return font;
}

bool TtfFont::GetGlyph(char32_t codePoint, int size, GlyphInfo& out) const {
  const auto it = _glyphs.find(codePoint);
  if (it == _glyphs.end() || size <= 0) return false;
  const float k = Scale(size);
  out = it->second;
  out.advance *= k;
  out.bounds = Rect{out.bounds.x * k, out.bounds.y * k, out.bounds.width * k, out.bounds.height * k};
  return true;
}

}  // namespace engine
