/*
 * Builds and feeds the GL programs that draw UI graphics with library shaders. Get serves a name
 * from a cache that is emptied when the library's version changes; on a miss it hands the
 * library's fragment body to Build, which links it with the shared vertex stage and records the
 * uniforms a material may set. Apply walks that record and uploads material values or defaults. It
 * acts on the current program, so the caller binds the shader's program first, while a successful
 * Build leaves none bound.
 */
#include "engine/backend/sdl/gl_ui_shaders.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/core/log.h"
#include "engine/scene/material.h"
#include "engine/ui/ui_shader_library.h"

namespace engine {

// Maps positions in screen units to clip space: with uScreen 800 x 600, (0, 0) lands on (-1, -1)
// and (400, 300) on (0, 0). The second UV goes out three ways: interpolated, flat (one vertex's
// value for the whole triangle), and reduced modulo 64 before interpolation, so 130 becomes 2.
const char* const GlUiShaders::kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv1;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vUv1;
flat out vec2 vUv1Flat;
out vec2 vUv1Low;
out vec4 vColor;
void main() {
  vUv = aUv;
  vUv1 = aUv1;
  vUv1Flat = aUv1;
  vUv1Low = mod(aUv1, 64.0);
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

std::string GlUiShaders::FragmentSource(std::string_view body) {
  // The version directive must come first in the source, and the closing line directive makes
  // compiler messages count lines from the start of the body.
  std::string source = R"(#version 330 core
in vec2 vUv;
in vec2 vUv1;
flat in vec2 vUv1Flat;
in vec2 vUv1Low;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 color;
#line 1
)";
  source += body;
  return source;
}

const GlUiShaders::Shader* GlUiShaders::Get(std::string_view name) {
  // Clearing destroys the programs, so pointers from earlier Get calls must not be kept across a
  // library change.
  if (_libraryVersion != UIShaderLibrary::version()) {
    _shaders.clear();
    _libraryVersion = UIShaderLibrary::version();
  }
  if (auto it = _shaders.find(name); it != _shaders.end()) return it->second.get();
  const std::string* body = UIShaderLibrary::Find(name);
  if (!body) return nullptr;  // not a UI shader: not remembered, the lookup is all it costs
  // A null from a failed Build is stored as well, so the next Get finds it and does not compile
  // again.
  auto& slot = _shaders[std::string(name)] = Build(name, *body);
  return slot.get();
}

std::unique_ptr<GlUiShaders::Shader> GlUiShaders::Build(std::string_view name,
                                                        const std::string& body) const {
  auto shader = std::make_unique<Shader>();
  shader->name = std::string(name);
  if (!shader->program.Build(name, kVertexSource, FragmentSource(body).c_str())) {
    Log::Error("GlUiShaders: the UI shader \"{}\" did not build; its graphics draw with the default shader",
               name);
    return nullptr;
  }
  const GLuint id = shader->program.id();
  shader->screen = shader->program.Uniform("uScreen");
  glUseProgram(id);
  // Setting a uniform needs the program in use. _MainTex stays on unit 0, so the other samplers
  // count up from 1.
  glUniform1i(shader->program.Uniform("_MainTex"), 0);
  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  int unit = 1;
  for (GLint i = 0; i < count; ++i) {
    char text[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, static_cast<GLuint>(i), sizeof text, nullptr, &size, &type, text);
    Property p;
    p.name = text;
    // Only names with a leading underscore are properties; this leaves out uScreen, which is kept
    // separately.
    if (p.name.empty() || p.name[0] != '_' || p.name == "_MainTex") continue;
    p.type = type;
    p.location = glGetUniformLocation(id, text);
    switch (type) {
      case GL_FLOAT:
      case GL_FLOAT_VEC2:
      case GL_FLOAT_VEC3:
      // Straight after linking, a uniform still holds its initialiser from the source, or zero. It
      // has to be read now, before Apply overwrites it.
      case GL_FLOAT_VEC4: glGetUniformfv(id, p.location, p.defaults); break;
      case GL_SAMPLER_2D:
        p.unit = unit++;
        glUniform1i(p.location, p.unit);
        shader->readsBackdrop = shader->readsBackdrop || p.name == kBackdropTexture;
        break;
      default:
        Log::Warning("GlUiShaders: {}: the property {} has a type materials cannot set; it keeps its value",
                     name, p.name);
        continue;
    }
    shader->properties.push_back(std::move(p));
  }
  glUseProgram(0);
  return shader;
}

void GlUiShaders::Apply(const Shader& shader, const Material* material, GlTextureCache* textures,
                        unsigned white, unsigned backdrop) {
  for (const Property& p : shader.properties) {
    // Starting from the defaults resets a property the material lacks; otherwise the program would
    // keep the value of the previous draw.
    float v[4] = {p.defaults[0], p.defaults[1], p.defaults[2], p.defaults[3]};
    if (p.type == GL_SAMPLER_2D) {
      const unsigned id = p.name == kBackdropTexture ? backdrop
                          : material && textures     ? textures->Get(material->GetTexture(p.name))
                                                     : 0;
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(p.unit));
      glBindTexture(GL_TEXTURE_2D, id ? id : white);
      // Unit 0 is made active again so that a later plain bind does not land on this sampler's
      // unit.
      glActiveTexture(GL_TEXTURE0);
      continue;
    }
    if (material) {
      if (p.type == GL_FLOAT) {
        v[0] = material->GetFloat(p.name, v[0]);
      } else if (auto vec = material->vectors().find(p.name); vec != material->vectors().end()) {
        for (int c = 0; c < 4; ++c) v[c] = vec->second[c];
      } else if (auto col = material->colors().find(p.name); col != material->colors().end()) {
        v[0] = col->second.r, v[1] = col->second.g, v[2] = col->second.b, v[3] = col->second.a;
      }
    }
    switch (p.type) {
      case GL_FLOAT: glUniform1f(p.location, v[0]); break;
      case GL_FLOAT_VEC2: glUniform2f(p.location, v[0], v[1]); break;
      case GL_FLOAT_VEC3: glUniform3f(p.location, v[0], v[1], v[2]); break;
      // Only four-component vectors get here: Build records no other types, and samplers have left
      // the loop body above.
      default: glUniform4f(p.location, v[0], v[1], v[2], v[3]); break;
    }
  }
}

}  // namespace engine
