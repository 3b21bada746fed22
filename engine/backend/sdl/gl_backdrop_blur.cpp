/*
 * Copies the framebuffer being drawn into a smaller texture and blurs it there, for use as a
 * backdrop. PlanFor turns the radius into a shrink factor and Gaussian weights; Capture then blits
 * into the first target, blurs across into the second and down back into the first. Shrinking
 * first lets a few texture fetches cover a wide radius. All of it needs a current GL context, the
 * destructor included.
 */
#include "engine/backend/sdl/gl_backdrop_blur.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/gl_draw_calls.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// One direction of the Gaussian: the centre texel, then each fetch on both sides (a fetch
// between two texels reads both with the filtering's own weights, so it counts twice).
constexpr const char* kBlur = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec2 uStep;
uniform int uFetches;
uniform float uCentre;
uniform vec2 uFetch[2];  // texels from the centre, weight; (kMaxTaps + 1) / 2 of them
out vec4 color;
void main() {
  vec3 sum = texture(_MainTex, uv).rgb * uCentre;
  for (int i = 0; i < uFetches; ++i) {
    vec2 o = uStep * uFetch[i].x;
    sum += (texture(_MainTex, uv + o).rgb + texture(_MainTex, uv - o).rgb) * uFetch[i].y;
  }
  color = vec4(sum, 1.0);
})";

// Pass uploads the fetches as one run of floats from the first offset, so padding or a third fetch
// would not match uFetch[2].
static_assert(sizeof(GlBackdropBlur::Fetch) == 2 * sizeof(float) && (GlBackdropBlur::kMaxTaps + 1) / 2 == 2,
              "the fetches are uploaded as the shader's vec2 array");

}  // namespace

GlBackdropBlur::~GlBackdropBlur() {
  for (GlColorTarget& t : _targets) t.Release();
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

GlBackdropBlur::Plan GlBackdropBlur::PlanFor(int height, float radius) {
  Plan plan;
  // The radius is given for a screen kReferenceHeight high; at twice that height it covers twice
  // the pixels, so the blur looks the same.
  const float pixels = radius * static_cast<float>(height) / kReferenceHeight;
  if (!(pixels > 0.0f)) return plan;  // NaN too
  // The smallest shrink that brings the radius within kMaxTaps texels. Beyond kMaxShrink the line
  // below caps the radius instead, so larger ones blur no further.
  plan.shrink = std::clamp(static_cast<int>(std::ceil(pixels / kMaxTaps)), 1, kMaxShrink);
  const float shrunk = std::min(pixels / static_cast<float>(plan.shrink), static_cast<float>(kMaxTaps));
  // A shrunk radius of 2.5 gives 3 taps and a sigma of 1.25.
  plan.taps = static_cast<int>(std::ceil(shrunk));
  plan.sigma = shrunk / 2.0f;  // the taps reach two sigmas out
  float w[kMaxTaps + 1] = {};  // zeroed: GCC cannot see that taps >= 1 here
  float total = 0.0f;
  for (int i = 0; i <= plan.taps; ++i) {
    w[i] = std::exp(-static_cast<float>(i * i) / (2.0f * plan.sigma * plan.sigma));
    // Every tap but the centre is used on both sides; dividing by this total makes the weights add
    // up to 1, which keeps the brightness.
    total += i == 0 ? w[i] : 2.0f * w[i];
  }
  plan.centre = w[0] / total;
  // Joins taps in pairs, placing each fetch at their weighted middle: weights 0.2 and 0.1 at 1 and
  // 2 become one fetch at 1.33 with weight 0.3. An odd last tap has no partner and stays on its
  // own texel.
  for (int i = 1; i <= plan.taps; i += 2) {
    const float a = w[i] / total, b = i + 1 <= plan.taps ? w[i + 1] / total : 0.0f;
    plan.fetches[plan.fetchCount++] = {(static_cast<float>(i) * a + static_cast<float>(i + 1) * b) / (a + b),
                                       a + b};
  }
  return plan;
}

bool GlBackdropBlur::Init() {
  // A failed build is remembered, so it is neither retried nor logged on every capture.
  if (_program.id() || _failed) return !_failed;
  if (!_program.Build("backdrop blur", GlProgram::kFullscreenVertex, kBlur)) {
    Log::Error("GlBackdropBlur: the blur program did not build; backdrops are not blurred");
    _failed = true;
    return false;
  }
  glGenVertexArrays(1, &_vao);
  return true;
}

void GlBackdropBlur::Resize(int width, int height) {
  if (width == _width && height == _height && _targets[0].framebuffer) return;
  _width = width;
  _height = height;
  for (GlColorTarget& t : _targets) {
    t.Allocate(width, height);
    // Checks whichever framebuffer is bound, so it relies on Allocate leaving the new one bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("GlBackdropBlur: the {} x {} target is incomplete", width, height);
  }
}

// The two targets must differ, since GL leaves sampling the texture being drawn to undefined. The
// caller has already set the program, texture unit, vertex array and viewport.
void GlBackdropBlur::Pass(const GlColorTarget& from, const GlColorTarget& to, float stepX, float stepY,
                          const Plan& plan) {
  glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
  glBindTexture(GL_TEXTURE_2D, from.color);
  glUniform2f(_program.Uniform("uStep"), stepX, stepY);
  glUniform1i(_program.Uniform("uFetches"), plan.fetchCount);
  glUniform1f(_program.Uniform("uCentre"), plan.centre);
  glUniform2fv(_program.Uniform("uFetch"), plan.fetchCount, &plan.fetches[0].offset);
  // Three vertices without any buffer; the core profile still needs a vertex array bound to draw
  // them.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  GlDrawCalls::Count();
}

unsigned GlBackdropBlur::Capture(int width, int height, float radius) {
  if (width <= 0 || height <= 0 || !Init()) return 0;
  // Read before Resize and the passes change them, and put back at the end so the caller can go on
  // drawing.
  GLint drawn = 0, program = 0, viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const GLboolean blend = glIsEnabled(GL_BLEND);

  const Plan plan = PlanFor(height, radius);
  _shrink = plan.shrink;
  _taps = plan.taps;
  // The division rounds down, so a side shorter than the shrink factor would become 0 without the
  // lower bound.
  Resize(std::max(1, width / plan.shrink), std::max(1, height / plan.shrink));
  // Shrinking by a linear blit averages each 2 x 2 block; the blur evens out the rest.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _targets[0].framebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                    plan.shrink > 1 ? GL_LINEAR : GL_NEAREST);
  // With no taps the plain copy in the first target is already the result.
  if (plan.taps > 0) {
    glViewport(0, 0, _width, _height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(_program.id());
    glUniform1i(_program.Uniform("_MainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    // Across, then down: two one-way passes equal the full Gaussian at far fewer fetches, and the
    // result ends in the first target again.
    Pass(_targets[0], _targets[1], 1.0f / static_cast<float>(_width), 0.0f, plan);
    Pass(_targets[1], _targets[0], 0.0f, 1.0f / static_cast<float>(_height), plan);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glUseProgram(static_cast<GLuint>(program));
  if (blend) glEnable(GL_BLEND);
  // The texture still belongs to this object, and the next Capture overwrites it.
  return _targets[0].color;
}

}  // namespace engine
