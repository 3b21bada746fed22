/*
 * Holds a picture as colour pixels, as a coverage array, or as a function still to be run.
 * MakePixels turns the latter two into colours at the first read that needs them, and does nothing
 * once colours exist. Methods that replace the picture drop the old sources first, so that a stale
 * one cannot be used to build pixels later.
 */
#include "engine/ui/texture.h"

#include <algorithm>
#include <utility>

namespace engine {

// Sizes below 1 become 1, so the clamps in GetPixel have a valid range.
Texture::Texture(std::string name, int width, int height)
    : _name(std::move(name)), _width(std::max(width, 1)), _height(std::max(height, 1)) {}

const std::shared_ptr<Texture>& Texture::white() {
  static const std::shared_ptr<Texture> texture = std::make_shared<Texture>("White", 1, 1);
  return texture;
}

Color32 Texture::GetPixel(int x, int y) const {
  if (!hasPixels()) return {255, 255, 255, 255};
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
  // Reads the alpha directly, so sampling a coverage texture does not build the colour array.
  if (_pixels.empty() && !_coverage.empty()) return {255, 255, 255, _coverage[at]};
  return pixels()[at];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  // A texture without any source would leave MakePixels nothing to build, so it starts out white.
  if (!hasPixels()) Fill({255, 255, 255, 255});
  // The old picture must be built before DropSources discards what it is built from.
  MakePixels();
  DropSources();
  _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = c;
}

void Texture::Fill(Color32 c) {
  DropSources();
  _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), c);
}

void Texture::Generate(const std::function<Color32(int, int)>& f) {
  GenerateWhenRead(f);
  MakePixels();
}

void Texture::GenerateWhenRead(std::function<Color32(int, int)> f) {
  DropSources();
  _pixels.clear();
  _generator = std::move(f);
}

bool Texture::SetPixels(std::vector<Color32> pixels) {
  if (pixels.size() != static_cast<size_t>(_width) * static_cast<size_t>(_height)) return false;
  DropSources();
  _pixels = std::move(pixels);
  return true;
}

bool Texture::SetCoverage(std::vector<uint8_t> alpha) {
  if (alpha.size() != static_cast<size_t>(_width) * static_cast<size_t>(_height)) return false;
  DropSources();
  _pixels.clear();
  _coverage = std::move(alpha);
  return true;
}

const std::vector<Color32>& Texture::pixels() const {
  MakePixels();
  return _pixels;
}

void Texture::MakePixels() const {
  if (!_pixels.empty()) return;
  if (!_coverage.empty()) {
    _pixels.reserve(_coverage.size());
    for (uint8_t a : _coverage) _pixels.emplace_back(255, 255, 255, a);
  } else if (_generator) {
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x)
        _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] =
            _generator(x, y);
    // The function has run for every pixel by now, so it is released along with its captures.
    _generator = nullptr;
  }
}

}  // namespace engine
