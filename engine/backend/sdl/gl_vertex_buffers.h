#pragma once
// A vertex array with its vertex and index buffers, owned together. Static meshes upload once;
// streamed batches rewrite them each frame, growing the storage only when a frame needs more.
#include <cstddef>

namespace engine {

class GlVertexBuffers {
 public:
  GlVertexBuffers() = default;
  ~GlVertexBuffers();
  GlVertexBuffers(const GlVertexBuffers&) = delete;
  GlVertexBuffers& operator=(const GlVertexBuffers&) = delete;

  // Creates the objects on first use and binds the array with both buffers.
  void Bind();
  // Binds the array of an uploaded mesh for drawing.
  void BindForDraw() const;
  bool created() const { return _vao != 0; }
  // With the buffers bound: replaces their contents for this frame.
  void Stream(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes);
  // With the buffers bound: uploads a mesh that stays as it is.
  void UploadStatic(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes);
  // Attribute `index`: `count` components of `type` at `offset` in vertices of `stride` bytes.
  static void Attribute(unsigned index, int count, unsigned type, bool normalized, size_t stride,
                        size_t offset);

 private:
  unsigned _vao = 0, _vbo = 0, _ibo = 0;
  size_t _vertexCapacity = 0, _indexCapacity = 0;
};

}  // namespace engine
