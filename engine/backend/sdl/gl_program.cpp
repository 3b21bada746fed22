/*
 * Compiles and links shader pairs, either at once through Build or later through Defer and Ready.
 * Ready is what turns deferred sources into a program, so it has to be called before id or Uniform
 * is of use.
 */
#include "engine/backend/sdl/gl_program.h"

#include <epoxy/gl.h>

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char text[1024] = {};
  glGetShaderInfoLog(shader, sizeof text, nullptr, text);
  Log::Error("GlProgram::Build(): {} {} shader: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             text);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3).
// The part inside the viewport has uv from 0 to 1.
const char* const GlProgram::kFullscreenVertex = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

GlProgram::~GlProgram() {
  if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so errors in both are logged in one go.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    Log::Error("GlProgram::Build(): {} link: {}", name, text);
    glDeleteProgram(program);
    return false;
  }
  // The old program is dropped only after the new one links, so a failed rebuild leaves it usable.
  if (_id) glDeleteProgram(_id);
  _id = program;
  return true;
}

void GlProgram::Defer(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  _name = name;
  _vertex = vertexSource;
  _fragment = fragmentSource;
}

bool GlProgram::Ready() {
  if (_vertex && _fragment) {
    // The sources are cleared whether or not the build succeeds, so it is tried once per Defer.
    const char* vertex = std::exchange(_vertex, nullptr);
    Build(_name, vertex, std::exchange(_fragment, nullptr));
  }
  return _id != 0;
}

int GlProgram::Uniform(const char* name) const { return _id ? glGetUniformLocation(_id, name) : -1; }

}  // namespace engine
