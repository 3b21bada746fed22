#pragma once
// A 2-D picture: a name, a size in pixels and, optionally, its pixels (row 0 at the bottom).
// Headless runs keep only the size; tools and tests can fill pixels procedurally.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/color32.h"

namespace engine {

class Texture {
 public:
  Texture(std::string name, int width, int height);

  // The 1 x 1 opaque white texture graphics draw with when they have none.
  static const std::shared_ptr<Texture>& white();

  const std::string& name() const { return _name; }
  int width() const { return _width; }
  int height() const { return _height; }
  bool hasPixels() const { return !_pixels.empty() || !_coverage.empty() || _generator; }
  // Pixel at (x, y), clamped to the edges; opaque white when the texture holds no pixels.
  Color32 GetPixel(int x, int y) const;
  // Allocates the pixels (filled with c) on first use.
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  // Sets every pixel from f(x, y).
  void Generate(const std::function<Color32(int x, int y)>& f);
  // The same when the pixels are first read (drawn), so a picture never shown is never made; f
  // must own what it captures.
  void GenerateWhenRead(std::function<Color32(int x, int y)> f);
  // Takes every pixel at once, row by row from the bottom; false (nothing changed) unless there
  // are width x height of them.
  bool SetPixels(std::vector<Color32> pixels);
  // A white picture with this alpha, one byte a pixel (a glyph atlas), kept so for renderers
  // that upload it as it is; false (nothing changed) unless there are width x height bytes.
  bool SetCoverage(std::vector<uint8_t> alpha);
  // The alpha of a picture set by SetCoverage (empty for any other, or once a pixel changed).
  const std::vector<uint8_t>& coverage() const { return _coverage; }
  // Every pixel, row by row from the bottom (made now if they were to be made when read).
  const std::vector<Color32>& pixels() const;

 private:
  void MakePixels() const;
  void DropSources() {
    _coverage.clear();
    _generator = nullptr;
  }

  std::string _name;
  int _width, _height;
  // Made from the coverage or the generator at the first read: main thread only, as all UI.
  mutable std::vector<Color32> _pixels;
  std::vector<uint8_t> _coverage;
  mutable std::function<Color32(int, int)> _generator;
};

}  // namespace engine
