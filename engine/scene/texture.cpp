/*
 * Creates single-colour images in memory; a negative side counts as 0.
 */
#include "engine/scene/texture.h"

namespace engine {

Texture Texture::Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Texture t;
  t.width = width > 0 ? width : 0;
  t.height = height > 0 ? height : 0;
  // Widened before multiplying, so the product is not computed in int. A 2 by 3 image takes 24
  // bytes.
  t.pixels.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
  for (size_t i = 0; i < t.pixels.size(); i += 4) {
    t.pixels[i] = r;
    t.pixels[i + 1] = g;
    t.pixels[i + 2] = b;
    t.pixels[i + 3] = a;
  }
  return t;
}

}  // namespace engine
