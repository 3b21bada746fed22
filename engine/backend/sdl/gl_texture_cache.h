#pragma once
// GL copies of engine textures, uploaded once per texture object. A texture without pixels (a
// headless stand-in, a sprite whose picture is not loaded) draws as white.
#include <memory>
#include <unordered_map>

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

 private:
  struct Entry {
    std::weak_ptr<const Texture> texture;  // a new texture at a reused address is uploaded again
    unsigned id = 0;
  };
  std::unordered_map<const Texture*, Entry> _entries;
};

}  // namespace engine
