#pragma once
// A mesh uploaded to the GPU: positions, normals and uvs, indexed triangles.
#include <cstddef>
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

// One instance of a mesh as the scene pass draws it: where it stands, how its normals turn, its
// colour.
struct GlMeshInstance {
  float model[16];
  float normal[9];
  float color[4];
};

class GlMesh {
 public:
  static constexpr unsigned kFirstInstanceAttribute = 3;
  GlMesh() = default;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // Replaces the GPU copy; indices past the vertices are dropped with their triangle.
  void Upload(const MeshData& data);
  void Draw() const;
  // Draws `count` instances whose attributes (locations kFirstInstanceAttribute on: model matrix,
  // normal matrix, colour) are read from `instances` (a GL buffer) from byte `offset` on.
  void DrawInstanced(int count, unsigned instances, size_t offset) const;
  int indexCount() const { return _indexCount; }

 private:
  GlVertexBuffers _buffers;
  int _indexCount = 0;
};

}  // namespace engine
