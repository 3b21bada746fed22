#include "engine/backend/sdl/gl_billboards.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 color;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  if (d > 1.0) discard;
  color = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, d)));
})";

}  // namespace

bool GlBillboards::Init() {
  if (!_program.Build("billboards", kVertex, kFragment)) return false;
  _buffers.Bind();
  GlVertexBuffers::Attribute(0, 3, GL_FLOAT, false, sizeof(Vertex), 0);
  GlVertexBuffers::Attribute(1, 2, GL_FLOAT, false, sizeof(Vertex), 3 * sizeof(float));
  GlVertexBuffers::Attribute(2, 4, GL_FLOAT, false, sizeof(Vertex), 5 * sizeof(float));
  glBindVertexArray(0);
  return true;
}

void GlBillboards::Begin(Vector3 cameraRight, Vector3 cameraUp) {
  _right = cameraRight;
  _up = cameraUp;
  _vertices.clear();
  _indices.clear();
}

void GlBillboards::Add(Vector3 c, float size, Color color) {
  const Vector3 r = _right * (size * 0.5f), u = _up * (size * 0.5f);
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  const Vector3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i)
    _vertices.push_back(
        {corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], color.r, color.g, color.b, color.a});
  _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GlBillboards::Draw(const glm::mat4& viewProjection) {
  if (_vertices.empty() || !_program.id()) return;
  _buffers.Bind();
  _buffers.Stream(_vertices.data(), _vertices.size() * sizeof(Vertex), _indices.data(),
                  _indices.size() * sizeof(uint32_t));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(_program.id());
  glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
