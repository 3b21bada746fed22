#include "engine/backend/sdl/gl_texture_cache.h"

#include <epoxy/gl.h>

#include "engine/ui/texture.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.id);
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (!texture || !texture->hasPixels()) return 0;
  Entry& entry = _entries[texture.get()];
  const auto known = entry.texture.lock();
  if (known == texture && entry.id) return entry.id;
  if (!entry.id) glGenTextures(1, &entry.id);
  entry.texture = texture;
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Engine rows run bottom to top, as GL's do.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return entry.id;
}

void GlTextureCache::Prune() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
