/*
 * Rasterizes shapes and text into an RGBA image in memory. The drawing calls work out how much of
 * a pixel they cover and pass that to Blend, which clips to the image and mixes the colour in, so
 * later calls lie over earlier ones. LoadFont must succeed before text shows, and the font bytes
 * must live as long as the Font that points into them. Text measures with TextWidth before it
 * draws, so both must advance alike.
 */
#include "app/simulate/plot_canvas.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

namespace app {
namespace {

constexpr size_t kMaxFontBytes = size_t{32} << 20;

// The next code point of UTF-8 text (a malformed byte reads as '?').
uint32_t NextCodePoint(std::string_view& text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  // The lead byte's top bits tell the length: 110 means two bytes, 1110 three and 11110 four; a
  // stray continuation byte gets 0. The text must not be empty.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || length > text.size()) {
    // Only one byte is dropped, so reading resumes at the next one and a loop over the text still
    // ends.
    text.remove_prefix(1);
    return '?';
  }
  // Keeps the lead byte's payload bits. For the bytes C3 A9 the mask is 1F, which leaves 3; the
  // second byte adds 29 as the low six bits, giving E9.
  uint32_t cp = length == 1 ? lead : lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) >> 6) != 2) {
      text.remove_prefix(1);
      return '?';
    }
    cp = (cp << 6) | (byte(i) & 0x3f);
  }
  text.remove_prefix(length);
  return cp;
}

}  // namespace

// Defined here, which keeps stb_truetype out of the header. info holds a pointer into _fontData.
struct PlotCanvas::Font {
  stbtt_fontinfo info;
};

PlotCanvas::PlotCanvas(int width, int height, Rgba background) {
  _image.width = width;
  _image.height = height;
  _image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < _image.pixels.size(); i += 4) {
    _image.pixels[i] = background.r;
    _image.pixels[i + 1] = background.g;
    _image.pixels[i + 2] = background.b;
    _image.pixels[i + 3] = background.a;
  }
}

PlotCanvas::~PlotCanvas() { delete _font; }

// Checks the new font completely before touching any member, so a failed call leaves an earlier
// font in use.
bool PlotCanvas::LoadFont(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot read the font", path);
    return false;
  }
  std::vector<unsigned char> data;
  char chunk[65536];
  // The last, short read fails but has still delivered bytes, which gcount reveals.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    data.insert(data.end(), chunk, chunk + in.gcount());
    if (data.size() > kMaxFontBytes) {
      error = fmt::format("{}: the font is larger than {} MiB", path, kMaxFontBytes >> 20);
      return false;
    }
  }
  auto font = std::make_unique<Font>();
  if (data.empty() || stbtt_GetNumberOfFonts(data.data()) < 1 ||
      !stbtt_InitFont(&font->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    error = fmt::format("{}: not a TrueType font", path);
    return false;
  }
  _fontData = std::move(data);
  // The font info points into the data, which now lives in _fontData.
  stbtt_InitFont(&font->info, _fontData.data(), stbtt_GetFontOffsetForIndex(_fontData.data(), 0));
  delete _font;
  _font = font.release();
  return true;
}

// Weights the colour by coverage times its own alpha: black at half coverage over white gives 128.
// Pixels off the image are skipped, so shapes and glyphs may run over the edge.
void PlotCanvas::Blend(int x, int y, Rgba colour, double coverage) {
  if (x < 0 || y < 0 || x >= _image.width || y >= _image.height || coverage <= 0) return;
  uint8_t* p = &_image.pixels[(static_cast<size_t>(y) * _image.width + x) * 4];
  const double a = std::min(coverage, 1.0) * colour.a / 255.0;
  const auto mix = [a](uint8_t under, uint8_t over) {
    return static_cast<uint8_t>(std::lround(under + (over - under) * a));
  };
  p[0] = mix(p[0], colour.r);
  p[1] = mix(p[1], colour.g);
  p[2] = mix(p[2], colour.b);
  p[3] = static_cast<uint8_t>(std::lround(p[3] + (255 - p[3]) * a));
}

void PlotCanvas::FillRect(double x0, double y0, double x1, double y1, Rgba colour) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int left = std::max(0, static_cast<int>(std::floor(x0)));
  const int right = std::min(_image.width - 1, static_cast<int>(std::ceil(x1)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int bottom = std::min(_image.height - 1, static_cast<int>(std::ceil(y1)) - 1);
  for (int y = top; y <= bottom; ++y) {
    const double cy = std::min(y + 1.0, y1) - std::max<double>(y, y0);
    for (int x = left; x <= right; ++x) {
      const double cx = std::min(x + 1.0, x1) - std::max<double>(x, x0);
      Blend(x, y, colour, cx * cy);
    }
  }
}

void PlotCanvas::Line(double x0, double y0, double x1, double y1, double width, Rgba colour) {
  // Coverage from each pixel centre's distance to the segment: one pass, no overdraw.
  const double r = width / 2;
  const int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - r - 1)));
  const int right = std::min(_image.width - 1, static_cast<int>(std::ceil(std::max(x0, x1) + r + 1)));
  const int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r - 1)));
  const int bottom = std::min(_image.height - 1, static_cast<int>(std::ceil(std::max(y0, y1) + r + 1)));
  const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // The nearest point of the segment, as a share of its length. The limits 0 and 1 make the
      // ends round, and a segment without length counts as a point, which Dot relies on.
      const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
      const double distance = std::hypot(px - t * dx, py - t * dy);
      // Fades over one pixel at the edge: at width 2 a distance of 0.5 is covered fully, 1 by half
      // and 1.5 not at all.
      Blend(x, y, colour, std::clamp(r + 0.5 - distance, 0.0, 1.0));
    }
  }
}

void PlotCanvas::Dot(double x, double y, double radius, Rgba colour) { Line(x, y, x, y, 2 * radius, colour); }

double PlotCanvas::TextWidth(std::string_view text, double size) const {
  if (!_font) return 0;
  const float scale = stbtt_ScaleForPixelHeight(&_font->info, static_cast<float>(size));
  double width = 0;
  uint32_t previous = 0;
  while (!text.empty()) {
    const uint32_t cp = NextCodePoint(text);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_font->info, static_cast<int>(cp), &advance, &bearing);
    if (previous)
      width += scale *
               stbtt_GetCodepointKernAdvance(&_font->info, static_cast<int>(previous), static_cast<int>(cp));
    width += scale * advance;
    previous = cp;
  }
  return width;
}

void PlotCanvas::Text(std::string_view text, double x, double y, double size, Rgba colour, Align align,
                      bool vertical) {
  if (!_font) return;
  const double width = TextWidth(text, size);
  // pen is the offset from x along the baseline, so it starts negative for centred and
  // right-aligned text.
  double pen = align == Align::Left ? 0 : align == Align::Centre ? -width / 2 : -width;
  const float scale = stbtt_ScaleForPixelHeight(&_font->info, static_cast<float>(size));
  uint32_t previous = 0;
  std::vector<unsigned char> glyph;
  while (!text.empty()) {
    const uint32_t cp = NextCodePoint(text);
    const int codepoint = static_cast<int>(cp);
    if (previous)
      pen += scale * stbtt_GetCodepointKernAdvance(&_font->info, static_cast<int>(previous), codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_font->info, codepoint, &advance, &bearing);
    // The glyph is rendered at the pen's fraction and placed at its floor: a pen of -12.3 gives a
    // shift of 0.7 and an origin of -13.
    const float shift = static_cast<float>(pen - std::floor(pen));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&_font->info, codepoint, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box and draws nothing, but still moves the pen below.
    if (w > 0 && h > 0) {
      glyph.assign(static_cast<size_t>(w) * h, 0);
      stbtt_MakeCodepointBitmapSubpixel(&_font->info, glyph.data(), w, h, w, scale, scale, shift, 0,
                                        codepoint);
      const int origin = static_cast<int>(std::floor(pen));
      for (int gy = 0; gy < h; ++gy) {
        for (int gx = 0; gx < w; ++gx) {
          const double coverage = glyph[static_cast<size_t>(gy) * w + gx] / 255.0;
          const int along = origin + x0 + gx, across = y0 + gy;  // across < 0: above the baseline
          // Turned a quarter anticlockwise: along the text is up the image, and above the baseline
          // is left of x.
          if (vertical)
            Blend(static_cast<int>(std::lround(x)) + across, static_cast<int>(std::lround(y)) - along, colour,
                  coverage);
          else
            Blend(static_cast<int>(std::lround(x)) + along, static_cast<int>(std::lround(y)) + across, colour,
                  coverage);
        }
      }
    }
    pen += scale * advance;
    previous = cp;
  }
}

}  // namespace app
