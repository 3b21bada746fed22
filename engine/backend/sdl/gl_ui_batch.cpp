#include "engine/backend/sdl/gl_ui_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {
namespace {

constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaTexture;
out vec4 color;
void main() {
  vec4 t = texture(uTexture, vUv);
  color = uAlphaTexture ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

}  // namespace

GlUiBatch::~GlUiBatch() {
  if (_white) glDeleteTextures(1, &_white);
}

bool GlUiBatch::Init() {
  if (!_program.Build("ui", kUiVertex, kUiFragment)) return false;
  _buffers.Bind();
  GlVertexBuffers::Attribute(0, 2, GL_FLOAT, false, sizeof(UiDrawVertex), offsetof(UiDrawVertex, x));
  GlVertexBuffers::Attribute(1, 2, GL_FLOAT, false, sizeof(UiDrawVertex), offsetof(UiDrawVertex, u));
  GlVertexBuffers::Attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(UiDrawVertex), offsetof(UiDrawVertex, r));
  glBindVertexArray(0);
  // Untextured graphics sample this, so one shader serves both.
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void GlUiBatch::Begin(int width, int height) {
  _width = width > 0 ? width : 1;
  _height = height > 0 ? height : 1;
  _vertices.clear();
  _indices.clear();
  _runs.clear();
  _drawCalls = 0;
}

void GlUiBatch::Add(const UiDrawVertex* vertices, size_t vertexCount, const uint32_t* indices,
                    size_t indexCount, unsigned texture, bool alphaTexture) {
  if (vertexCount == 0 || indexCount == 0) return;
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  if (texture == 0) texture = _white;
  if (_runs.empty() || _runs.back().texture != texture || _runs.back().alphaTexture != alphaTexture)
    _runs.push_back({texture, alphaTexture, _indices.size(), 0});
  for (size_t i = 0; i < indexCount; ++i) {
    // An index outside the graphic's own vertices would read another graphic's.
    _indices.push_back(indices[i] < vertexCount ? base + indices[i] : base);
  }
  _runs.back().indexCount += indexCount;
}

void GlUiBatch::End() {
  Flush();
  _runs.clear();
}

void GlUiBatch::Flush() {
  if (_runs.empty() || !_program.id()) return;
  _buffers.Bind();
  _buffers.Stream(_vertices.data(), _vertices.size() * sizeof(UiDrawVertex), _indices.data(),
                  _indices.size() * sizeof(uint32_t));

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(_program.id());
  glUniform2f(_program.Uniform("uScreen"), static_cast<float>(_width), static_cast<float>(_height));
  glUniform1i(_program.Uniform("uTexture"), 0);
  const int alphaLocation = _program.Uniform("uAlphaTexture");
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : _runs) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glUniform1i(alphaLocation, run.alphaTexture ? 1 : 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.firstIndex * sizeof(uint32_t)));
    ++_drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace engine
