#pragma once
// An image the backend can upload: a name, a size and, when made or loaded in memory, its RGBA
// pixels (8 bits a channel, rows bottom to top). A texture known only by name has no pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, or empty

  bool hasPixels() const { return !pixels.empty(); }
  // A texture of the given size with every pixel set to one colour.
  static Texture Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

}  // namespace engine
