#pragma once
// Draws UI triangles in screen pixels (y up) in one pass, merging consecutive runs that share a
// texture into one draw call. Buffers grow to the largest frame and are reused.
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/gl_vertex_buffers.h"

namespace engine {

struct UiDrawVertex {
  float x = 0, y = 0;  // screen pixels, y up
  float u = 0, v = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

class GlUiBatch {
 public:
  GlUiBatch() = default;
  ~GlUiBatch();
  GlUiBatch(const GlUiBatch&) = delete;
  GlUiBatch& operator=(const GlUiBatch&) = delete;

  // Needs a current GL context; false (logged) on failure.
  bool Init();
  // Starts a pass over a framebuffer of this pixel size.
  void Begin(int width, int height);
  // Queues indexed triangles; indices refer to the given vertices. texture 0 draws untextured.
  // alphaTexture: the texture's red channel is the coverage (glyph atlases).
  void Add(const UiDrawVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
           unsigned texture, bool alphaTexture = false);
  // Draws what is queued.
  void End();
  // Draw calls of the last pass.
  int drawCalls() const { return _drawCalls; }

 private:
  struct Run {
    unsigned texture;
    bool alphaTexture;
    size_t firstIndex, indexCount;
  };
  void Flush();

  GlProgram _program;
  GlVertexBuffers _buffers;
  unsigned _white = 0;
  int _width = 1, _height = 1, _drawCalls = 0;
  std::vector<UiDrawVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<Run> _runs;
};

}  // namespace engine
