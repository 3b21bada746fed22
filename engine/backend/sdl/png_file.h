#pragma once
// PNG files of RGBA8 images, for screenshots and the tests that read them back.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows top to bottom, 4 bytes per pixel

  // The pixel at (x, y) from the top-left; the image must hold it.
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Writes the image; false (with a logged reason) on failure.
bool WritePng(const std::string& path, const RgbaImage& image);
// Reads a PNG as RGBA8; an empty image (with a logged reason) on failure.
RgbaImage ReadPng(const std::string& path);

}  // namespace engine
