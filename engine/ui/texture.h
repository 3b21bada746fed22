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
  bool hasPixels() const { return !_pixels.empty(); }
  // Pixel at (x, y), clamped to the edges; opaque white when the texture holds no pixels.
  Color32 GetPixel(int x, int y) const;
  // Allocates the pixels (filled with c) on first use.
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  // Sets every pixel from f(x, y).
  void Generate(const std::function<Color32(int x, int y)>& f);
  // Takes every pixel at once, row by row from the bottom; false (nothing changed) unless there
  // are width x height of them.
  bool SetPixels(std::vector<Color32> pixels);
  const std::vector<Color32>& pixels() const { return _pixels; }

 private:
  std::string _name;
  int _width, _height;
  std::vector<Color32> _pixels;
};

}  // namespace engine
