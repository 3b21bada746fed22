/*
 * Turns a list of draw items into instanced draw calls, lit by one directional light with an
 * optional shadow map. Each frame Draw sizes the shadow map, sorts the items into batches over one
 * shared instance buffer, renders the casters' depth from the light, and then draws the lit
 * batches while sampling that depth. The batches index into the instance array by position, so lit
 * and shadow instances sit side by side in a single upload. The steps share GL state such as the
 * depth test, the viewport and the bound framebuffer, which makes their order matter.
 */
#include "engine/backend/sdl/gl_scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// A matrix attribute takes one location per column: iModel fills 3 to 6 and iNormalMatrix 7 to 9,
// which is why iColor sits at 10.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightSpace;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vNormal = normalize(iNormalMatrix * aNormal);
  vUv = aUv;
  vColor = iColor;
  vLightSpace = uLightMatrix * world;
  gl_Position = uViewProjection * world;
})";

// Points outside the shadow map count as lit. The small bias taken off the depth keeps a surface
// from shadowing itself. On each axis the filter weights add up to 3, for instance 0.75 + 1 + 1 +
// 0.25 at f = 0.25, hence the division by 9 over both axes. Wrapped diffuse gives a face edge-on
// to the sun 0.3 / 1.3, about 0.23, and reaches zero where the dot product is -0.3.
constexpr const char* kLitFragment = R"(#version 330 core
#extension GL_ARB_gpu_shader5 : enable
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
out vec4 color;
// Hardware-compared, linearly filtered taps at -1, 0 and +1 texel over a 3 x 3 area keep the
// edges soft: per axis the texels from one below to two above the tap's cell weigh
// (1 - f, 1, 1, f) / 3, f the fraction within the cell.
float Lit() {
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.z > 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
  vec2 size = vec2(textureSize(uShadowMap, 0));
  float depth = p.z - 0.0015;
#if defined(GL_ARB_gpu_shader5) && !defined(SHADOW_TAPS)
  // The same weights from four gathers of 2 x 2 compared texels: 16 texel reads, not 36.
  vec2 cell = p.xy * size - 0.5;
  vec2 base = floor(cell);
  vec2 f = cell - base;
  vec2 corner = base / size;  // between texels base - 1 and base
  vec2 step = 2.0 / size;
  // A gather returns (x0 y1, x1 y1, x1 y0, x0 y0) of its 2 x 2 texels.
  vec4 low = vec4(1.0 - f.x, 1.0, 1.0, 1.0 - f.x);   // x weights of the lower-left gathers
  vec4 high = vec4(1.0, f.x, f.x, 1.0);               // of the right-hand ones
  vec4 bottom = vec4(1.0, 1.0, 1.0 - f.y, 1.0 - f.y); // y weights of the lower ones
  vec4 top = vec4(f.y, f.y, 1.0, 1.0);                // of the upper ones
  float lit = dot(textureGather(uShadowMap, corner, depth), low * bottom) +
              dot(textureGather(uShadowMap, corner + vec2(step.x, 0.0), depth), high * bottom) +
              dot(textureGather(uShadowMap, corner + vec2(0.0, step.y), depth), low * top) +
              dot(textureGather(uShadowMap, corner + step, depth), high * top);
  return lit / 9.0;
#else
  vec2 texel = 1.0 / size;
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, depth));
  return lit / 9.0;
#endif
}
void main() {
  vec4 base = uTextured ? vColor * texture(uTexture, vUv) : vColor;
  vec3 n = normalize(vNormal);
  // Wrapped diffuse: faces turned a little away from the sun still catch some of it.
  float diffuse = max((dot(n, uToLight) + 0.3) / 1.3, 0.0);
  // A face the sun does not reach needs no shadow lookup.
  if (uShadows && diffuse > 0.0) diffuse *= Lit();
  // The sky lights from above, the ground bounces light from below.
  vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
  // The sun at 80 % leaves headroom, so faces turned to it keep their colour instead of clipping.
  color = vec4(base.rgb * (ambient + 0.8 * uLightColor * diffuse), base.a);
})";

// Uses the same attribute locations as the lit program for the position and the model matrix, so
// both passes can draw from one instance layout. The two must be changed together.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * iModel * vec4(aPosition, 1.0); })";

// Packs an item for the instance buffer. The matrices are copied column by column, the order in
// which GLSL reads them. Shadow instances leave the normal matrix at zero, as the depth shader
// does not read it.
GlMeshInstance Instance(const SceneDrawItem& item, bool withNormals) {
  GlMeshInstance instance{};
  std::memcpy(instance.model, glm::value_ptr(item.model), sizeof instance.model);
  if (withNormals) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
    // model scaled by (2, 1, 1) gets a normal matrix of (0.5, 1, 1) on the diagonal. The shader
    // normalises the result.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
    std::memcpy(instance.normal, glm::value_ptr(normal), sizeof instance.normal);
  }
  const float color[4] = {item.color.r, item.color.g, item.color.b, item.color.a};
  std::memcpy(instance.color, color, sizeof instance.color);
  return instance;
}

const GlMesh* CasterMesh(const SceneDrawItem& item) { return item.shadowMesh ? item.shadowMesh : item.mesh; }

// Writes no colour because the shadow framebuffer has none; the depth is stored by the fixed
// pipeline.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {})";

}  // namespace

GlScenePass::~GlScenePass() {
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  if (_white) glDeleteTextures(1, &_white);
}

// Compiles nothing yet: both programs are only registered here and get built when Ready is first
// asked for them. The result therefore tells whether the shadow framebuffer is complete, not
// whether the shaders compile.
bool GlScenePass::Init(ShadowFilter filter) {
  // Kept in a member because Defer is handed a pointer into this string and the source is read
  // after Init has returned.
  _litFragment = kLitFragment;
  if (filter == ShadowFilter::Taps) {
    // "enable\n" is 7 characters long, so this is the start of the line after the #extension
    // directive. The define cannot simply be put in front of the source, since #version has to
    // come first. Rewording that directive in kLitFragment would break the search.
    const size_t afterExtension = _litFragment.find("enable\n") + 7;
    _litFragment.insert(afterExtension, "#define SHADOW_TAPS 1\n");
  }
  _lit.Defer("lit", kLitVertex, _litFragment.c_str());
  _depth.Defer("shadow", kDepthVertex, kDepthFragment);
  glGenBuffers(1, &_instanceBuffer);
  glGenTextures(1, &_shadowTexture);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes the texture readable through a sampler2DShadow: a lookup compares the given depth with
  // the stored one and yields 1 where it is less or equal, meaning lit. With linear filtering the
  // results of four comparisons are blended, not the depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  // The texture has no storage yet at this point; ResizeShadowMap below allocates it and then
  // checks the framebuffer for completeness.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
  // A framebuffer with only a depth attachment has to name no colour buffer, or OpenGL 3.3 treats
  // it as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool complete = ResizeShadowMap(kMinShadowMapSize);
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  // The default minifying filter expects mipmaps, and without them this one-level texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  return complete;
}

// Doubles from the minimum until the longer side is covered or the maximum is reached: 800 x 600
// gives 1024, 1920 x 1080 gives 2048, and 3840 x 2160 stays at 2048.
int GlScenePass::ShadowMapSize(int width, int height) {
  const int side = std::max(width, height);
  int size = kMinShadowMapSize;
  while (size < side && size < kMaxShadowMapSize) size *= 2;
  return size;
}

// Reallocates the depth texture only when the size changes. Draw calls this in the middle of a
// frame, so the caller's draw framebuffer is remembered and bound again afterwards.
bool GlScenePass::ResizeShadowMap(int size) {
  if (size == _shadowSize) return true;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  _shadowSize = size;
  return complete;
}

// Opaque items and shadow casters are grouped in two passes: the first counts the items of each
// batch, the second writes the instances into their slots. Opaque items with meshes A, B, A get
// batch numbers 0, 1, 0, counts 2 and 1, and first indices 0 and 2, which lays the instances out
// as A, A, B. See-through items are appended one by one in between, as their order must survive.
void GlScenePass::BuildBatches(const std::vector<SceneDrawItem>& items, bool shadows) {
  _instances.clear();
  _litBatches.clear();
  _shadowBatches.clear();
  // Items of one mesh and texture in one batch, batches in the order their key first appears.
  const auto group = [&](std::vector<Batch>& batches, auto&& wanted, auto&& sameKey, bool withNormals) {
    // Not zero for the shadow group, whose instances follow all the lit ones in the same array.
    const size_t start = _instances.size();
    // Items left out, for want of a mesh or because the filter rejects them, keep -1 and are
    // passed over when the instances are written.
    _batchOf.assign(items.size(), -1);
    for (size_t i = 0; i < items.size(); ++i) {
      const SceneDrawItem& item = items[i];
      if (!item.mesh || !wanted(item)) continue;
      size_t b = 0;
      while (b < batches.size() && !sameKey(batches[b], item)) ++b;
      if (b == batches.size())
        batches.push_back({withNormals ? item.mesh : CasterMesh(item), item.texture, FacesOf(item), 0, 0});
      ++batches[b].count;
      _batchOf[i] = static_cast<int>(b);
    }
    // Running totals of the counts give each batch its first index. The counts are then reset and
    // serve as write positions in the loop below, which brings them back to their full values.
    size_t next = start;
    for (Batch& batch : batches) {
      batch.first = next;
      next += static_cast<size_t>(batch.count);
      batch.count = 0;
    }
    _instances.resize(next);
    for (size_t i = 0; i < items.size(); ++i) {
      if (_batchOf[i] < 0) continue;
      Batch& batch = batches[static_cast<size_t>(_batchOf[i])];
      _instances[batch.first + static_cast<size_t>(batch.count++)] = Instance(items[i], withNormals);
    }
  };
  // The facing belongs to the key because culling is set once per batch: a mirrored copy of a mesh
  // cannot share a call with an unmirrored one.
  const auto sameLook = [](const Batch& b, const SceneDrawItem& i) {
    return b.mesh == i.mesh && b.texture == i.texture && b.faces == FacesOf(i);
  };
  group(
      _litBatches, [](const SceneDrawItem& i) { return i.color.a >= 1.0f; }, sameLook, true);
  // The see-through ones blend over what is behind them: in the order given.
  _opaqueBatches = _litBatches.size();
  // Only neighbours are merged: see-through items A, A, B, A become three batches, the first with
  // two instances.
  for (const SceneDrawItem& item : items) {
    if (!item.mesh || item.color.a >= 1.0f) continue;
    // The size test keeps the first see-through item from joining the last opaque batch, which is
    // drawn without blending.
    if (_litBatches.size() > _opaqueBatches && sameLook(_litBatches.back(), item)) {
      ++_litBatches.back().count;
    } else {
      _litBatches.push_back({item.mesh, item.texture, FacesOf(item), _instances.size(), 1});
    }
    _instances.push_back(Instance(item, true));
  }
  if (shadows) {
    // Items fainter than half opacity cast no shadow. Textures play no part in the key since only
    // depth is written, so differently textured items of one mesh share a call.
    group(
        _shadowBatches, [](const SceneDrawItem& i) { return i.castShadows && i.color.a >= 0.5f; },
        [](const Batch& b, const SceneDrawItem& i) {
          return b.mesh == CasterMesh(i) && b.faces == FacesOf(i);
        },
        false);
  }
  const size_t bytes = _instances.size() * sizeof(GlMeshInstance);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Grows to twice the need, in bytes, so a scene that gains a few items per frame does not change
  // the store's size each time. It never shrinks.
  if (bytes > _instanceCapacity) _instanceCapacity = bytes * 2;
  // A fresh store each frame: the driver need not wait for the frame still drawing the last one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Builds the light's orthographic view around the shadowed sphere of radius r. The eye sits 2r
// back from the centre and the depth range ends at 4r, so the sphere takes up r to 3r and casters
// up to nearly r in front of it are still caught. With r = 40 the eye is 80 units away and the
// range reaches 160.
glm::mat4 GlScenePass::LightMatrix(const SceneLighting& lighting) const {
  glm::vec3 dir =
      glm::length(lighting.direction) > 0 ? glm::normalize(lighting.direction) : glm::vec3(0, -1, 0);
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
  // light uses z instead of y.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float r = lighting.shadowRadius > 0 ? lighting.shadowRadius : 1.0f;
  const glm::mat4 view = glm::lookAt(lighting.shadowCenter - dir * r * 2.0f, lighting.shadowCenter, up);
  glm::mat4 m = glm::ortho(-r, r, -r, r, 0.01f, r * 4.0f) * view;
  // Whole texels only: as the camera moves, the map slides by texels and its edges hold still.
  const float half = static_cast<float>(_shadowSize) * 0.5f;
  const glm::vec4 origin = m * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  m[3][0] += (std::round(origin.x * half) - origin.x * half) / half;
  m[3][1] += (std::round(origin.y * half) - origin.y * half) / half;
  return m;
}

// Expects the depth test to be enabled already and leaves the viewport at the shadow map's size;
// Draw takes care of both.
void GlScenePass::DrawShadowMap(const glm::mat4& lightMatrix) {
  if (!_depth.Ready()) return;
  // The frame may be drawn into an offscreen target (post-processing, recording): go back to it.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(_depth.id());
  glUniformMatrix4fv(_depth.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
  for (const Batch& batch : _shadowBatches) {
    // The light's matrix does not flip the world as the camera's view does.
    SetFaces(batch.faces, true);
    // The offset is in bytes, because each batch reads its own stretch of the shared instance
    // buffer.
    batch.mesh->DrawInstanced(batch.count, _instanceBuffer, batch.first * sizeof(GlMeshInstance));
    ++_shadowDrawCalls;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// The counters are reset before the early return, so a frame with no items reports zero calls
// instead of the previous frame's numbers.
void GlScenePass::Draw(const std::vector<SceneDrawItem>& items, const glm::mat4& view,
                       const glm::mat4& projection, const SceneLighting& lighting, int width, int height) {
  _drawCalls = 0;
  _shadowDrawCalls = 0;
  // Nothing to draw (the loading screen): no program is built and no shadow map made for it.
  if (items.empty() || !_lit.Ready()) return;
  // Must come before LightMatrix, which rounds to the texels of the current map size. A light
  // without shadows leaves the map as it is.
  const bool shadows = lighting.shadows && ResizeShadowMap(ShadowMapSize(width, height));
  BuildBatches(items, shadows);
  // Enabled ahead of DrawShadowMap as well: GL stores no depth while the depth test is off, so the
  // shadow map would stay empty.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);
  const glm::mat4 lightMatrix = LightMatrix(lighting);
  if (shadows) DrawShadowMap(lightMatrix);
  // Needed after the shadow pass, which has set the viewport to its own map.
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
  glUniform1i(_lit.Uniform("uShadows"), shadows ? 1 : 0);
  glUniform1i(_lit.Uniform("uTexture"), 0);
  glUniform1i(_lit.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  // Unit 0 has to be active again before the loop, or the batches' textures would replace the
  // shadow map on unit 1.
  glActiveTexture(GL_TEXTURE0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const int textured = _lit.Uniform("uTextured");
  // Opaque batches come first in the list, so blending is switched on once, at the first
  // see-through batch, and not at all when there is none.
  for (size_t b = 0; b < _litBatches.size(); ++b) {
    const Batch& batch = _litBatches[b];
    // Opaque items replace what is behind them; only the see-through ones read it to blend.
    if (b == _opaqueBatches) glEnable(GL_BLEND);
    SetFaces(batch.faces);
    // Untextured items skip the lookup (white would multiply by one).
    glUniform1i(textured, batch.texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : _white);
    batch.mesh->DrawInstanced(batch.count, _instanceBuffer, batch.first * sizeof(GlMeshInstance));
    ++_drawCalls;
  }
  // Leaves blending, depth test and culling off for whatever is drawn next in the frame.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  SetFaces(Faces::Both);
}

// Open surfaces show both sides. For closed ones the determinant's sign reveals mirroring: a scale
// of (-1, 1, 1) has determinant -1 and reverses the winding, while mirroring along two axes gives
// +1 and leaves it alone.
GlScenePass::Faces GlScenePass::FacesOf(const SceneDrawItem& item) {
  if (!item.closed) return Faces::Both;
  // Outward triangles turn clockwise on the screen through the camera's view (which flips the
  // engine's left-handed world into OpenGL's); a mirroring model turns them the other way.
  return glm::determinant(glm::mat3(item.model)) < 0.0f ? Faces::CounterClockwise : Faces::Clockwise;
}

// Chooses the winding that counts as front; Draw has set the back faces as the ones to cull.
// Flipping swaps the two windings, so a Clockwise batch uses GL_CW through the camera and GL_CCW
// through the light.
void GlScenePass::SetFaces(Faces faces, bool flipped) {
  if (faces == Faces::Both) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glFrontFace((faces == Faces::Clockwise) != flipped ? GL_CW : GL_CCW);
}

}  // namespace engine
