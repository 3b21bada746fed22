/*
 * Owns a vertex array with its two buffers and fills them. Bind creates the objects on first use
 * and must precede Stream, UploadStatic and Attribute, which act on whatever is bound. BindForDraw
 * binds the array alone, since that remembers the index buffer and the attribute pointers.
 */
#include "engine/backend/sdl/gl_vertex_buffers.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

void StreamInto(GLenum target, const void* data, size_t bytes, size_t& capacity) {
  if (bytes > capacity) {
    // Doubling leaves room for growth: 1000 bytes allocate 2000, so a later 1500 fit without new
    // storage.
    capacity = bytes * 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GlVertexBuffers::~GlVertexBuffers() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
}

void GlVertexBuffers::Bind() {
  if (!_vao) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
  }
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // The index buffer binding is stored in the vertex array, so the array has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
}

void GlVertexBuffers::BindForDraw() const { glBindVertexArray(_vao); }

void GlVertexBuffers::Stream(const void* vertices, size_t vertexBytes, const void* indices,
                             size_t indexBytes) {
  StreamInto(GL_ARRAY_BUFFER, vertices, vertexBytes, _vertexCapacity);
  StreamInto(GL_ELEMENT_ARRAY_BUFFER, indices, indexBytes, _indexCapacity);
}

void GlVertexBuffers::UploadStatic(const void* vertices, size_t vertexBytes, const void* indices,
                                   size_t indexBytes) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices, GL_STATIC_DRAW);
  // The exact sizes are kept so that a later Stream reallocates only for larger data.
  _vertexCapacity = vertexBytes;
  _indexCapacity = indexBytes;
}

void GlVertexBuffers::Attribute(unsigned index, int count, unsigned type, bool normalized, size_t stride,
                                size_t offset) {
  glEnableVertexAttribArray(index);
  // With a buffer bound, GL takes this pointer as a byte offset into it.
  glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

}  // namespace engine
