#pragma once
// The debug lines of a world drawn in the 3-D view: depth-tested against the scene, not written
// to depth, blended, two pixels wide where the driver allows. Buffers are reused across frames.
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/gl_vertex_buffers.h"
#include "engine/scene/debug_lines.h"

namespace engine {

class GlDebugLines {
 public:
  GlDebugLines() = default;
  GlDebugLines(const GlDebugLines&) = delete;
  GlDebugLines& operator=(const GlDebugLines&) = delete;

  bool Init();
  void Draw(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection);
  // Lines drawn by the last Draw.
  size_t count() const { return _vertices.size() / 2; }

 private:
  struct Vertex {
    float x, y, z;
    float r, g, b, a;
  };
  GlProgram _program;
  GlVertexBuffers _buffers;
  std::vector<Vertex> _vertices;
  float _width = 1.0f;
};

}  // namespace engine
