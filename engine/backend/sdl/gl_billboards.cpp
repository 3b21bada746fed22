/*
 * Builds particle quads on the CPU and draws them in at most two calls. Begin keeps the camera
 * axes and empties both lists, Add appends four corners to one of them, and Draw joins the lists
 * into one vertex and index stream. Init has to run first, because it records the attribute layout
 * in the vertex array that Draw binds. Draw leaves both lists as they are, so count holds until
 * the next Begin.
 */
#include "engine/backend/sdl/gl_billboards.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/gl_draw_calls.h"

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

// With d running from 0 at the centre to 1 at the middle of an edge, a quad's corners lie at about
// 1.41 and are discarded. Brightness goes from 1.15 at the centre to 0.8 at the rim, and the white
// core ends at d = 0.4.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform bool uGlow;
out vec4 color;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  if (d > 1.0) discard;
  // A soft ball: opaque in the middle, fading smoothly to nothing at the rim, a little brighter
  // towards its centre; a glowing one also has a white-hot core.
  float falloff = 1.0 - smoothstep(0.3, 1.0, d);
  vec3 rgb = vColor.rgb * (0.8 + 0.35 * (1.0 - d));
  if (uGlow) rgb = mix(rgb, vec3(1.0), 1.0 - smoothstep(0.0, 0.4, d));
  color = vec4(rgb, vColor.a * falloff);
})";

}  // namespace

bool GlBillboards::Init() {
  _program.Defer("billboards", kVertex, kFragment);
  _buffers.Bind();
  // Offsets follow Vertex: position at float 0, uv at 3, colour at 5. A change to that struct has
  // to be repeated here.
  GlVertexBuffers::Attribute(0, 3, GL_FLOAT, false, sizeof(Vertex), 0);
  GlVertexBuffers::Attribute(1, 2, GL_FLOAT, false, sizeof(Vertex), 3 * sizeof(float));
  GlVertexBuffers::Attribute(2, 4, GL_FLOAT, false, sizeof(Vertex), 5 * sizeof(float));
  glBindVertexArray(0);
  return true;
}

void GlBillboards::Begin(Vector3 cameraRight, Vector3 cameraUp) {
  _right = cameraRight;
  _up = cameraUp;
  _blended.clear();
  _glowing.clear();
}

void GlBillboards::Add(Vector3 c, float size, Color color, bool glow) {
  const Vector3 r = _right * (size * 0.5f), u = _up * (size * 0.5f);
  const Vector3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vertex>& out = glow ? _glowing : _blended;
  for (int i = 0; i < 4; ++i)
    out.push_back(
        {corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], color.r, color.g, color.b, color.a});
}

void GlBillboards::Draw(const glm::mat4& viewProjection) {
  // The empty test comes first, so the deferred program is not built until there is something to
  // draw.
  if ((_blended.empty() && _glowing.empty()) || !_program.Ready()) return;
  // One stream: the blended quads, then the glowing ones.
  _vertices.assign(_blended.begin(), _blended.end());
  _vertices.insert(_vertices.end(), _glowing.begin(), _glowing.end());
  _indices.clear();
  // The second quad has base 4 and gives 4, 5, 6 and 4, 6, 7.
  for (uint32_t base = 0; base < _vertices.size(); base += 4)
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  _buffers.Bind();
  _buffers.Stream(_vertices.data(), _vertices.size() * sizeof(Vertex), _indices.data(),
                  _indices.size() * sizeof(uint32_t));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glUseProgram(_program.id());
  glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const int glow = _program.Uniform("uGlow");
  // Six indices per four vertices: 3 blended quads make 18 indices, so the glowing ones start at
  // index 18, byte 72.
  const GLsizei blended = static_cast<GLsizei>(_blended.size() / 4 * 6);
  if (blended > 0) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(glow, 0);
    glDrawElements(GL_TRIANGLES, blended, GL_UNSIGNED_INT, nullptr);
    GlDrawCalls::Count();
  }
  if (!_glowing.empty()) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // light adds up
    glUniform1i(glow, 1);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()) - blended, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(blended) * sizeof(uint32_t)));
    GlDrawCalls::Count();
  }
  glBindVertexArray(0);
  // Depth writes must come back on, since clearing the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
