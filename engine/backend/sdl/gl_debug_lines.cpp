/*
 * Expands each line into two coloured vertices and draws them all in one call. Init records the
 * attribute layout and settles the line width, so it has to run before Draw. The vertex list is
 * refilled on each Draw and also serves as the count of lines drawn.
 */
#include "engine/backend/sdl/gl_debug_lines.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/gl_draw_calls.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 color;
void main() { color = vColor; })";

}  // namespace

bool GlDebugLines::Init() {
  _program.Defer("debug lines", kVertex, kFragment);
  _buffers.Bind();
  GlVertexBuffers::Attribute(0, 3, GL_FLOAT, false, sizeof(Vertex), 0);
  GlVertexBuffers::Attribute(1, 4, GL_FLOAT, false, sizeof(Vertex), 3 * sizeof(float));
  glBindVertexArray(0);
  GLfloat range[2] = {1.0f, 1.0f};
  glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
  // A driver range of 1 to 10 gives 2; a range of 1 to 1 gives 1.
  _width = std::clamp(2.0f, range[0], range[1]);
  return true;
}

void GlDebugLines::Draw(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection) {
  // Cleared before the early return, so count reports 0 when nothing is drawn.
  _vertices.clear();
  if (lines.empty() || !_program.Ready()) return;
  for (const DebugLine& l : lines) {
    _vertices.push_back({l.from.x, l.from.y, l.from.z, l.color.r, l.color.g, l.color.b, l.color.a});
    _vertices.push_back({l.to.x, l.to.y, l.to.z, l.color.r, l.color.g, l.color.b, l.color.a});
  }
  _buffers.Bind();
  // No index data: glDrawArrays takes the vertices in pairs, in the order they were pushed.
  _buffers.Stream(_vertices.data(), _vertices.size() * sizeof(Vertex), nullptr, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glLineWidth(_width);
  glUseProgram(_program.id());
  glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_vertices.size()));
  GlDrawCalls::Count();
  glBindVertexArray(0);
  // Line width is context state, so it goes back to GL's default for later line drawing.
  glLineWidth(1.0f);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
