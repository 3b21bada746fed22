/*
 * Makes the framebuffer and texture names once and gives the texture new storage on each Allocate,
 * so both names stay the same across sizes until Release.
 */
#include "engine/backend/sdl/gl_color_target.h"

#include <epoxy/gl.h>

namespace engine {

void GlColorTarget::Allocate(int width, int height) {
  if (!framebuffer) {
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &color);
  }
  glBindTexture(GL_TEXTURE_2D, color);
  // Null data reserves storage only; the contents are undefined until something is drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
}

void GlColorTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (color) glDeleteTextures(1, &color);
  // Zeroed names make a second Release do nothing and the next Allocate start afresh.
  framebuffer = color = 0;
}

}  // namespace engine
