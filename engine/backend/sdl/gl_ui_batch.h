#pragma once
// Draws UI triangles in screen pixels (y up) in one pass, merging consecutive runs that share a
// texture and a material into one draw call. A run with a UI shader (GlUiShaders) draws with its
// program and its material's properties; the others with the default UI shader. Buffers grow to
// the largest frame and are reused.
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/gl_ui_shaders.h"
#include "engine/backend/sdl/gl_vertex_buffers.h"

namespace engine {
class GlTextureCache;
class Material;

struct UiDrawVertex {
  float x = 0, y = 0;  // screen pixels, y up
  float u = 0, v = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u1 = 0, v1 = 0;  // the mesh's uv1.xy, for shaders of mesh effects
};

class GlUiBatch {
 public:
  GlUiBatch() = default;
  ~GlUiBatch();
  GlUiBatch(const GlUiBatch&) = delete;
  GlUiBatch& operator=(const GlUiBatch&) = delete;

  // Needs a current GL context; false (logged) on failure. Material textures come from textures
  // (none: they draw white).
  bool Init(GlTextureCache* textures = nullptr);
  // Starts a pass over a framebuffer of this pixel size.
  void Begin(int width, int height);
  // Queues indexed triangles; indices refer to the given vertices. texture 0 draws untextured.
  // alphaTexture: the texture's red channel is the coverage (glyph atlases). shader: drawn with
  // that UI shader and the material's properties (the material must live until End).
  void Add(const UiDrawVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
           unsigned texture, bool alphaTexture = false, const GlUiShaders::Shader* shader = nullptr,
           const Material* material = nullptr);
  // Draws what is queued.
  void End();
  // Draws what is queued so far and goes on queuing (so a shader can read the picture under it).
  void DrawQueued();
  // The texture shaders reading the backdrop sample from the next draw on (0: white).
  void SetBackdrop(unsigned texture) { _backdrop = texture; }
  int width() const { return _width; }
  int height() const { return _height; }
  // Draw calls of the last pass.
  int drawCalls() const { return _drawCalls; }
  // The UI shaders, compiled as materials ask for them.
  GlUiShaders& shaders() { return _shaders; }

 private:
  struct Run {
    unsigned texture;
    bool alphaTexture;
    const GlUiShaders::Shader* shader;
    const Material* material;
    size_t firstIndex, indexCount;
  };
  void Flush();

  GlProgram _program;
  GlUiShaders _shaders;
  GlTextureCache* _textures = nullptr;
  GlVertexBuffers _buffers;
  unsigned _white = 0;
  unsigned _backdrop = 0;
  int _width = 1, _height = 1, _drawCalls = 0;
  std::vector<UiDrawVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<Run> _runs;
};

}  // namespace engine
