/*
 * Saves and loads RGBA8 images as PNG through the stb libraries, with tightly packed rows.
 */
#include "engine/backend/sdl/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, const RgbaImage& image) {
  // stb is not told the buffer's length, so the pixel count must match: 2 x 3 needs exactly 24
  // bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("WritePng(): no image to write to {}", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    Log::Error("WritePng(): cannot write {}", path);
    return false;
  }
  return true;
}

RgbaImage ReadPng(const std::string& path) {
  RgbaImage image;
  int channels = 0;
  // The 4 requests RGBA whatever channels the file has.
  stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) {
    Log::Error("ReadPng(): cannot read {}: {}", path, stbi_failure_reason());
    return {};
  }
  // Copied, so that stb's own buffer can be freed here.
  image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace engine
