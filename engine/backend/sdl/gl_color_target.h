#pragma once
// An offscreen RGBA8 colour target: a framebuffer with one texture (linear filtering, clamped
// to its edges), made on first use and reallocated at a new size.
namespace engine {

struct GlColorTarget {
  unsigned framebuffer = 0, color = 0;

  // Leaves the target's framebuffer bound (to attach more) and no texture bound.
  void Allocate(int width, int height);
  void Release();
};

}  // namespace engine
