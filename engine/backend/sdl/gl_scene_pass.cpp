#include "engine/backend/sdl/gl_scene_pass.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightSpace;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = normalize(uNormalMatrix * aNormal);
  vUv = aUv;
  vLightSpace = uLightMatrix * world;
  gl_Position = uViewProjection * world;
})";

constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
out vec4 color;
float Lit() {
  if (!uShadows) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
  // Hardware-compared, linearly filtered taps over a 3x3 texel area keep the edges soft.
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0015));
  return lit / 9.0;
}
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  // Wrapped diffuse: faces turned a little away from the sun still catch some of it.
  float diffuse = max((dot(n, uToLight) + 0.3) / 1.3, 0.0) * Lit();
  // The sky lights from above, the ground bounces light from below.
  vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
  // The sun at 80 % leaves headroom, so faces turned to it keep their colour instead of clipping.
  color = vec4(base.rgb * (ambient + 0.8 * uLightColor * diffuse), base.a);
})";

constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * vec4(aPosition, 1.0); })";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {})";

}  // namespace

GlScenePass::~GlScenePass() {
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  if (_white) glDeleteTextures(1, &_white);
}

bool GlScenePass::Init() {
  if (!_lit.Build("lit", kLitVertex, kLitFragment) || !_depth.Build("shadow", kDepthVertex, kDepthFragment))
    return false;
  glGenTextures(1, &_shadowTexture);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  return complete;
}

glm::mat4 GlScenePass::LightMatrix(const SceneLighting& lighting) const {
  glm::vec3 dir =
      glm::length(lighting.direction) > 0 ? glm::normalize(lighting.direction) : glm::vec3(0, -1, 0);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float r = lighting.shadowRadius > 0 ? lighting.shadowRadius : 1.0f;
  const glm::mat4 view = glm::lookAt(lighting.shadowCenter - dir * r * 2.0f, lighting.shadowCenter, up);
  glm::mat4 m = glm::ortho(-r, r, -r, r, 0.01f, r * 4.0f) * view;
  // Whole texels only: as the camera moves, the map slides by texels and its edges hold still.
  const float half = kShadowMapSize * 0.5f;
  const glm::vec4 origin = m * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  m[3][0] += (std::round(origin.x * half) - origin.x * half) / half;
  m[3][1] += (std::round(origin.y * half) - origin.y * half) / half;
  return m;
}

void GlScenePass::DrawShadowMap(const std::vector<SceneDrawItem>& items, const glm::mat4& lightMatrix) {
  // The frame may be drawn into an offscreen target (post-processing, recording): go back to it.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(_depth.id());
  const int matrix = _depth.Uniform("uMatrix");
  for (const SceneDrawItem& item : items) {
    if (!item.mesh || !item.castShadows || item.color.a < 0.5f) continue;
    const glm::mat4 m = lightMatrix * item.model;
    glUniformMatrix4fv(matrix, 1, GL_FALSE, glm::value_ptr(m));
    item.mesh->Draw();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void GlScenePass::Draw(const std::vector<SceneDrawItem>& items, const glm::mat4& view,
                       const glm::mat4& projection, const SceneLighting& lighting, int width, int height) {
  if (!_lit.id()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);  // primitive meshes and scaled figures mix windings
  const glm::mat4 lightMatrix = LightMatrix(lighting);
  if (lighting.shadows) DrawShadowMap(items, lightMatrix);
  glViewport(0, 0, width, height);

  glUseProgram(_lit.id());
  const glm::mat4 viewProjection = projection * view;
  glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(_lit.Uniform("uLightMatrix"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
  const glm::vec3 toLight = -glm::normalize(lighting.direction);
  glUniform3fv(_lit.Uniform("uToLight"), 1, glm::value_ptr(toLight));
  const Color& c = lighting.color;
  glUniform3f(_lit.Uniform("uLightColor"), c.r * lighting.intensity, c.g * lighting.intensity,
              c.b * lighting.intensity);
  glUniform3f(_lit.Uniform("uAmbient"), lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
  glUniform3f(_lit.Uniform("uGroundAmbient"), lighting.groundAmbient.r, lighting.groundAmbient.g,
              lighting.groundAmbient.b);
  glUniform1i(_lit.Uniform("uShadows"), lighting.shadows ? 1 : 0);
  glUniform1i(_lit.Uniform("uTexture"), 0);
  glUniform1i(_lit.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glActiveTexture(GL_TEXTURE0);
  const int model = _lit.Uniform("uModel"), normal = _lit.Uniform("uNormalMatrix"),
            color = _lit.Uniform("uColor");
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const SceneDrawItem& item : items) {
    if (!item.mesh) continue;
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(n));
    glUniform4f(color, item.color.r, item.color.g, item.color.b, item.color.a);
    glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture : _white);
    item.mesh->Draw();
  }
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
