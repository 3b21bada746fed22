/*
 * Interleaves mesh data into one static vertex buffer with an index buffer, then draws it singly
 * or instanced. Upload sets the index count that both draw methods test, so a mesh without valid
 * triangles draws nothing.
 */
#include "engine/backend/sdl/gl_mesh.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/gl_draw_calls.h"

namespace engine {
namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

}  // namespace

void GlMesh::Upload(const MeshData& data) {
  std::vector<PackedVertex> vertices(data.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = data.positions[i];
    // Missing normals point up and missing uvs are zero, decided per vertex, so a list that is too
    // short is filled out too.
    const Vector3 n = i < data.normals.size() ? data.normals[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < data.uvs.size() ? data.uvs[i] : Vector2(0, 0);
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  std::vector<uint32_t> indices;
  indices.reserve(data.indices.size());
  // Stops before an incomplete triangle: 7 indices give two triangles and the last index is
  // ignored.
  for (size_t t = 0; t + 2 < data.indices.size(); t += 3) {
    const uint32_t a = data.indices[t], b = data.indices[t + 1], c = data.indices[t + 2];
    if (a < vertices.size() && b < vertices.size() && c < vertices.size())
      indices.insert(indices.end(), {a, b, c});
  }
  _buffers.Bind();
  _buffers.UploadStatic(vertices.data(), vertices.size() * sizeof(PackedVertex), indices.data(),
                        indices.size() * sizeof(uint32_t));
  GlVertexBuffers::Attribute(0, 3, GL_FLOAT, false, sizeof(PackedVertex), 0);
  GlVertexBuffers::Attribute(1, 3, GL_FLOAT, false, sizeof(PackedVertex), 3 * sizeof(float));
  GlVertexBuffers::Attribute(2, 2, GL_FLOAT, false, sizeof(PackedVertex), 6 * sizeof(float));
  glBindVertexArray(0);
  _indexCount = static_cast<int>(indices.size());
}

void GlMesh::Draw() const {
  if (!_buffers.created() || _indexCount == 0) return;
  _buffers.BindForDraw();
  glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
  GlDrawCalls::Count();
  glBindVertexArray(0);
}

void GlMesh::DrawInstanced(int count, unsigned instances, size_t offset) const {
  if (!_buffers.created() || _indexCount == 0 || count <= 0) return;
  _buffers.BindForDraw();
  // Attribute pointers take the array buffer bound when they are set, so the instance buffer must
  // be bound before the columns below.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  constexpr size_t kStride = sizeof(GlMeshInstance);
  unsigned location = kFirstInstanceAttribute;
  const auto column = [&](int components, size_t at) {
    GlVertexBuffers::Attribute(location, components, GL_FLOAT, false, kStride, offset + at);
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location++, 1);
  };
  // A matrix attribute takes one location per column: the model matrix uses 3 to 6, the normal
  // matrix 7 to 9 and the colour 10.
  for (size_t c = 0; c < 4; ++c) column(4, offsetof(GlMeshInstance, model) + c * 4 * sizeof(float));
  for (size_t c = 0; c < 3; ++c) column(3, offsetof(GlMeshInstance, normal) + c * 3 * sizeof(float));
  column(4, offsetof(GlMeshInstance, color));
  glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, count);
  GlDrawCalls::Count();
  glBindVertexArray(0);
}

}  // namespace engine
