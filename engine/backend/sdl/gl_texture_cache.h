#pragma once
// GL copies of engine textures, uploaded once per texture object with their mipmaps. A texture
// without pixels (a headless stand-in, a sprite whose picture is not loaded) draws as white. A
// coverage texture (white with alpha: a glyph atlas) goes up as one channel read as (1, 1, 1, r),
// a quarter of the bytes to copy and filter, sampled as the same values.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for it (0 for none or no pixels: the pass's white).
  unsigned Get(const std::shared_ptr<const Texture>& texture);
  // Drops the copies of textures that no longer exist.
  void Prune();

  // The next mipmap level of 8-bit pixels of `channels` channels (w x h, rows in order): each
  // pixel the rounded mean of a 2 x 2 block, the last row or column repeated where a side is odd;
  // each side halves, down to 1. Done here because llvmpipe's glGenerateMipmap took 0.3 s for one
  // 2048 x 1024 atlas.
  static void Halve(const uint8_t* pixels, int w, int h, std::vector<uint8_t>& out, int& outW, int& outH,
                    int channels = 4);

 private:
  struct Entry {
    std::weak_ptr<const Texture> texture;  // a new texture at a reused address is uploaded again
    unsigned id = 0;
  };
  std::unordered_map<const Texture*, Entry> _entries;
  std::vector<uint8_t> _levels[2];  // scratch for the mipmap chain
};

}  // namespace engine
