/*
 * Gathers UI triangles into shared vertex and index arrays and draws them as runs, each a stretch
 * of indices with one texture, coverage flag, shader and material. After Init, a pass is Begin,
 * any number of Add calls, then End; DrawQueued may cut in to draw the queue early. Such a cut
 * empties the queue but keeps the draw count and the backdrop, which Begin resets.
 */
#include "engine/backend/sdl/gl_ui_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/backend/sdl/gl_draw_calls.h"
#include "engine/backend/sdl/gl_texture_cache.h"

namespace engine {
namespace {

// The default UI shader: the texture times the vertex colour, or a glyph atlas's coverage.
constexpr const char* kDefaultBody = R"(uniform bool uAlphaTexture;
void main() {
  vec4 t = texture(_MainTex, vUv);
  color = uAlphaTexture ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

}  // namespace

GlUiBatch::~GlUiBatch() {
  if (_white) glDeleteTextures(1, &_white);
}

bool GlUiBatch::Init(GlTextureCache* textures) {
  _textures = textures;
  if (!_program.Build("ui", GlUiShaders::kVertexSource, GlUiShaders::FragmentSource(kDefaultBody).c_str()))
    return false;
  _buffers.Bind();
  // offsetof follows a field that moves within UiDrawVertex, but a field whose type or width
  // changes needs its line here changed too.
  GlVertexBuffers::Attribute(0, 2, GL_FLOAT, false, sizeof(UiDrawVertex), offsetof(UiDrawVertex, x));
  GlVertexBuffers::Attribute(1, 2, GL_FLOAT, false, sizeof(UiDrawVertex), offsetof(UiDrawVertex, u));
  GlVertexBuffers::Attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(UiDrawVertex), offsetof(UiDrawVertex, r));
  GlVertexBuffers::Attribute(3, 2, GL_FLOAT, false, sizeof(UiDrawVertex), offsetof(UiDrawVertex, u1));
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
  // An empty framebuffer counts as 1 x 1, so uScreen is never zero.
  _width = width > 0 ? width : 1;
  _height = height > 0 ? height : 1;
  _vertices.clear();
  _indices.clear();
  _runs.clear();
  _drawCalls = 0;
  _backdrop = 0;
}

void GlUiBatch::Add(const UiDrawVertex* vertices, size_t vertexCount, const uint32_t* indices,
                    size_t indexCount, unsigned texture, bool alphaTexture, const GlUiShaders::Shader* shader,
                    const Material* material) {
  if (vertexCount == 0 || indexCount == 0) return;
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  // Replaced before the comparison below, so neighbouring untextured graphics share a run.
  if (texture == 0) texture = _white;
  if (!shader) material = nullptr;  // the default shader reads no material
  // Only the last run can grow: joining an earlier one would change what is blended over what.
  // Textures A, A, B, A make three runs.
  if (_runs.empty() || _runs.back().texture != texture || _runs.back().alphaTexture != alphaTexture ||
      _runs.back().shader != shader || _runs.back().material != material)
    _runs.push_back({texture, alphaTexture, shader, material, _indices.size(), 0});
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

void GlUiBatch::DrawQueued() {
  Flush();
  _vertices.clear();
  _indices.clear();
  _runs.clear();
}

void GlUiBatch::Flush() {
  // Without a built program, as after a failed Init, nothing is drawn.
  if (_runs.empty() || !_program.id()) return;
  _buffers.Bind();
  _buffers.Stream(_vertices.data(), _vertices.size() * sizeof(UiDrawVertex), _indices.data(),
                  _indices.size() * sizeof(uint32_t));

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 + 0.5
  // * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const float w = static_cast<float>(_width), h = static_cast<float>(_height);
  glUseProgram(_program.id());
  glUniform2f(_program.Uniform("uScreen"), w, h);
  glUniform1i(_program.Uniform("_MainTex"), 0);
  const int alphaLocation = _program.Uniform("uAlphaTexture");
  glActiveTexture(GL_TEXTURE0);
  const GlUiShaders::Shader* bound = nullptr;
  // The default program is in use at the start, which a null bound stands for. Its uniforms stay
  // with it, so coming back from another shader needs no second uScreen.
  for (const Run& run : _runs) {
    if (run.shader != bound) {
      bound = run.shader;
      glUseProgram(bound ? bound->program.id() : _program.id());
      if (bound) glUniform2f(bound->screen, w, h);
    }
    // Done for each run and not only on a switch, since two runs may share a shader and differ in
    // material.
    if (bound) GlUiShaders::Apply(*bound, run.material, _textures, _white, _backdrop);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    if (!bound) glUniform1i(alphaLocation, run.alphaTexture ? 1 : 0);
    GlDrawCalls::Count();
    // With an index buffer bound, the last argument is an offset in bytes: first index 6 is byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.firstIndex * sizeof(uint32_t)));
    ++_drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace engine
