#include "engine/ui/texture.h"

#include <algorithm>
#include <utility>

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : _name(std::move(name)), _width(std::max(width, 1)), _height(std::max(height, 1)) {}

const std::shared_ptr<Texture>& Texture::white() {
  static const std::shared_ptr<Texture> texture = std::make_shared<Texture>("White", 1, 1);
  return texture;
}

Color32 Texture::GetPixel(int x, int y) const {
  if (_pixels.empty()) return {255, 255, 255, 255};
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  if (_pixels.empty()) Fill({255, 255, 255, 255});
  _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = c;
}

void Texture::Fill(Color32 c) {
  _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), c);
}

void Texture::Generate(const std::function<Color32(int, int)>& f) {
  _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x)
      _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = f(x, y);
}

bool Texture::SetPixels(std::vector<Color32> pixels) {
  if (pixels.size() != static_cast<size_t>(_width) * static_cast<size_t>(_height)) return false;
  _pixels = std::move(pixels);
  return true;
}

}  // namespace engine
