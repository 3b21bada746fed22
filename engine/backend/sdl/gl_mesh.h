#pragma once
// A mesh uploaded to the GPU: positions, normals and uvs, indexed triangles.
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/gl_vertex_buffers.h"
#include "engine/math/vector.h"

namespace engine {

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // one per position, or empty (drawn facing up)
  std::vector<Vector2> uvs;      // one per position, or empty
  std::vector<uint32_t> indices;
};

class GlMesh {
 public:
  GlMesh() = default;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // Replaces the GPU copy; indices past the vertices are dropped with their triangle.
  void Upload(const MeshData& data);
  void Draw() const;
  int indexCount() const { return _indexCount; }

 private:
  GlVertexBuffers _buffers;
  int _indexCount = 0;
};

}  // namespace engine
