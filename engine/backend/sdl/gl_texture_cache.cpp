/*
 * Keeps one GL texture per engine texture, made at the first request and found by address after
 * that. A miss uploads the pixels, then builds the smaller levels on the CPU, each halved from the
 * one before. Entries refer to engine textures weakly, so the cache keeps none alive. The GL calls
 * need a current context, the destructor's among them.
 */
#include "engine/backend/sdl/gl_texture_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/ui/texture.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.id);
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (!texture || !texture->hasPixels()) return 0;
  Entry& entry = _entries[texture.get()];
  // lock gives null for a new entry and for one whose texture has died, so a new texture at an old
  // address is a miss. The test is on the object, not on its pixels.
  const auto known = entry.texture.lock();
  if (known == texture && entry.id) return entry.id;
  // Storage for the whole chain at once, so no level's upload reallocates the ones before it;
  // immutable storage cannot change size, so a changed texture gets a new GL texture.
  if (entry.id) glDeleteTextures(1, &entry.id);
  glGenTextures(1, &entry.id);
  entry.texture = texture;
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // Rows are tightly packed: at GL's default alignment of 4, a one-channel row 5 wide would be
  // read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Engine rows run bottom to top, as GL's do.
  const bool coverage = !texture->coverage().empty();
  const int channels = coverage ? 1 : 4;
  const GLenum format = coverage ? GL_RED : GL_RGBA;
  // These follow the level being uploaded: Halve writes the next size into them and upload reads
  // them by reference. A 5 x 3 texture gets 3 levels: 5 x 3, 2 x 1 and 1 x 1.
  int w = texture->width(), h = texture->height();
  int levels = 1;
  while ((std::max(w, h) >> (levels - 1)) > 1) ++levels;
  const GLint internal = coverage ? GL_R8 : GL_RGBA8;
  // Core in GL 4.2; a 3.3 driver without the extension allocates level by level.
  static const bool storage = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
  if (storage) glTexStorage2D(GL_TEXTURE_2D, levels, static_cast<GLenum>(internal), w, h);
  const auto upload = [&](int i, const uint8_t* pixels) {
    if (storage)
      glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
    else
      glTexImage2D(GL_TEXTURE_2D, i, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  };
  const uint8_t* level =
      coverage ? texture->coverage().data() : reinterpret_cast<const uint8_t*>(texture->pixels().data());
  upload(0, level);
  for (int i = 1; i < levels; ++i) {
    // Level i goes into one buffer while level i - 1 is read from the other, so the resize in
    // Halve cannot free its own source.
    std::vector<uint8_t>& next = _levels[i % 2];
    Halve(level, w, h, next, w, h, channels);
    upload(i, next.data());
    level = next.data();
  }
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  const GLint identity[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage ? swizzle : identity);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return entry.id;
}

void GlTextureCache::Halve(const uint8_t* pixels, int w, int h, std::vector<uint8_t>& out, int& outW,
                           int& outH, int channels) {
  const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
  const size_t n = static_cast<size_t>(channels);
  out.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * n);
  if (channels == 1 && w % 2 == 0 && h % 2 == 0) {
    // The glyph atlases' case (even sides, one channel) as plain rows the compiler vectorises.
    for (int y = 0; y < nh; ++y) {
      const uint8_t* r0 = pixels + static_cast<size_t>(2 * y) * static_cast<size_t>(w);
      const uint8_t* r1 = r0 + w;
      uint8_t* o = out.data() + static_cast<size_t>(y) * static_cast<size_t>(nw);
      // The sum is an int, at most 4 * 255 + 2, and the 2 rounds to nearest: 1, 2, 2, 2 gives 9 /
      // 4 = 2.
      for (int x = 0; x < nw; ++x)
        o[x] = static_cast<uint8_t>((r0[2 * x] + r0[2 * x + 1] + r1[2 * x] + r1[2 * x + 1] + 2) / 4);
    }
    outW = nw;
    outH = nh;
    return;
  }
  const auto at = [&](int x, int y) {
    return pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * n;
  };
  for (int y = 0; y < nh; ++y) {
    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
    uint8_t* o = out.data() + static_cast<size_t>(y) * static_cast<size_t>(nw) * n;
    for (int x = 0; x < nw; ++x, o += n) {
      // The clamp matters for a side of 1, where both samples are the same column.
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
      for (size_t k = 0; k < n; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  }
  outW = nw;
  outH = nh;
}

void GlTextureCache::Prune() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.texture.expired()) {
      // Deleted before the erase, which drops the only record of the GL name.
      glDeleteTextures(1, &it->second.id);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
