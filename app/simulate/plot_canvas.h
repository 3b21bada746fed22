#pragma once
// A small raster canvas for charts: filled rectangles, thick anti-aliased lines and dots, and
// text in a TrueType font (stb_truetype), saved as PNG. Coordinates are pixels from the
// top-left; colours are 8-bit RGBA.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/png_file.h"

namespace app {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

class PlotCanvas {
 public:
  enum class Align { Left, Centre, Right };

  PlotCanvas(int width, int height, Rgba background);
  ~PlotCanvas();
  PlotCanvas(const PlotCanvas&) = delete;
  PlotCanvas& operator=(const PlotCanvas&) = delete;

  // Reads the font; false with the reason when it cannot. Text draws nothing until it has one.
  bool LoadFont(const std::string& path, std::string& error);

  int width() const { return _image.width; }
  int height() const { return _image.height; }
  const engine::RgbaImage& image() const { return _image; }

  void FillRect(double x0, double y0, double x1, double y1, Rgba colour);
  // A line of the given width with round ends.
  void Line(double x0, double y0, double x1, double y1, double width, Rgba colour);
  void Dot(double x, double y, double radius, Rgba colour);
  // Text of the given pixel height, its baseline at y, aligned on x; vertical text reads
  // bottom to top with its baseline at x.
  void Text(std::string_view text, double x, double y, double size, Rgba colour, Align align = Align::Left,
            bool vertical = false);
  double TextWidth(std::string_view text, double size) const;

  bool SavePng(const std::string& path) const { return engine::WritePng(path, _image); }

 private:
  // Blends colour over the pixel with the given coverage in [0, 1].
  void Blend(int x, int y, Rgba colour, double coverage);

  engine::RgbaImage _image;
  std::vector<unsigned char> _fontData;
  struct Font;
  Font* _font = nullptr;
};

}  // namespace app
