#pragma once
// Camera-facing quads in world space (particles): depth-tested against the scene, not written
// to depth; soft round balls, alpha-blended, or glowing (added to what is behind, with a white
// core) after them. Buffers are reused across frames.
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/gl_vertex_buffers.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class GlBillboards {
 public:
  GlBillboards() = default;
  GlBillboards(const GlBillboards&) = delete;
  GlBillboards& operator=(const GlBillboards&) = delete;

  bool Init();
  // Starts a batch seen by a camera with these right and up directions (world space).
  void Begin(Vector3 cameraRight, Vector3 cameraUp);
  // A round soft sprite of this diameter; a glowing one adds its light.
  void Add(Vector3 center, float size, Color color, bool glow = false);
  void Draw(const glm::mat4& viewProjection);
  size_t count() const { return (_blended.size() + _glowing.size()) / 4; }

 private:
  struct Vertex {
    float x, y, z, u, v;
    float r, g, b, a;
  };
  GlProgram _program;
  GlVertexBuffers _buffers;
  Vector3 _right{1, 0, 0}, _up{0, 1, 0};
  std::vector<Vertex> _blended, _glowing, _vertices;
  std::vector<uint32_t> _indices;
};

}  // namespace engine
