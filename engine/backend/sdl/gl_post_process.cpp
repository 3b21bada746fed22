/*
 * Runs full-screen passes by bouncing the picture between two targets. BeginCapture points drawing
 * at target 0, and Apply then runs the passes and copies the final picture to the framebuffer
 * noted at capture. Each pass goes through Blit, which reads the target at _source, writes the
 * other and swaps them. A pass whose program is unusable leaves _source alone, so the next one
 * reads the same picture. Init comes first, then BeginCapture before each Apply.
 */
#include "engine/backend/sdl/gl_post_process.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/gl_draw_calls.h"
#include "engine/core/log.h"
#include "engine/data/resources.h"
#include "engine/scene/post_process_profile.h"

namespace engine {
namespace {

// Brightness and contrast scale by 1 + v/100, saturation mixes from grey by 1 + v/100, the hue
// turns about the grey axis.
constexpr const char* kGrading = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform float uHue;
uniform float uSaturation;
uniform float uBrightness;
uniform float uContrast;
out vec4 color;
void main() {
  vec3 c = texture(_MainTex, uv).rgb * uBrightness;
  c = (c - 0.5) * uContrast + 0.5;
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(l), c, uSaturation);
  float a = radians(uHue);
  vec3 k = vec3(0.57735027);
  c = c * cos(a) + cross(k, c) * sin(a) + k * dot(k, c) * (1.0 - cos(a));
  color = vec4(clamp(c, 0.0, 1.0), 1.0);
})";

// Darkens towards the corners: 1 - |d|^2 with d the distance from the centre times 3 x the
// intensity, raised to 5 x the smoothness, mixes the picture with the vignette colour.
constexpr const char* kVignette = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 uColor;
uniform float uIntensity;
uniform float uSmoothness;
out vec4 color;
void main() {
  vec2 d = abs(uv - 0.5) * uIntensity * 3.0;
  float keep = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), max(uSmoothness * 5.0, 0.01));
  vec3 c = texture(_MainTex, uv).rgb;
  color = vec4(mix(mix(c, uColor.rgb, uColor.a), c, keep), 1.0);
})";

}  // namespace

// The stack as a custom effect sees it.
class GlPostProcess::Context : public PostProcessRenderContext {
 public:
  explicit Context(GlPostProcess& post) : _post(post) {}
  int screenWidth() const override { return _post._width; }
  int screenHeight() const override { return _post._height; }
  PropertySheet& GetPropertySheet(std::string_view shader) override {
    // A sheet is made at the first request for its shader name and kept. Map entries do not move,
    // so the returned reference stays valid as more sheets are added.
    auto it = _post._sheets.find(shader);
    if (it == _post._sheets.end())
      it = _post._sheets.emplace(std::string(shader), PropertySheet(std::string(shader))).first;
    return it->second;
  }
  void BlitFullscreenTriangle(const PropertySheet& sheet, int, bool clear) override {
    if (const GlProgram* program = _post.CustomProgram(sheet.shader())) {
      if (clear) {
        // Clears the target that Blit is about to write, not the one holding the picture.
        glBindFramebuffer(GL_FRAMEBUFFER, _post._targets[1 - _post._source].framebuffer);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
      }
      _post.Blit(*program, &sheet);
    }
  }

 private:
  GlPostProcess& _post;
};

GlPostProcess::~GlPostProcess() {
  for (Target& t : _targets) {
    t.Release();
    // Release frees the framebuffer and texture; the depth buffer belongs to Target and is freed
    // here.
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool GlPostProcess::Init() {
  // The full-screen triangle has no vertex attributes, but a core profile still needs a vertex
  // array bound to draw.
  glGenVertexArrays(1, &_vao);
  _grading.Defer("post colour grading", GlProgram::kFullscreenVertex, kGrading);
  _vignette.Defer("post vignette", GlProgram::kFullscreenVertex, kVignette);
  return true;
}

void GlPostProcess::Resize(int width, int height) {
  // Storage is remade only when the size changes; the framebuffer test covers the first call.
  if (width == _width && height == _height && _targets[0].framebuffer) return;
  _width = width;
  _height = height;
  for (int i = 0; i < 2; ++i) {
    Target& t = _targets[i];
    t.Allocate(width, height);
    if (i == 0) {  // the scene draws into the first with depth
      if (!t.depth) glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
      // Allocate left this target's framebuffer bound, so the depth buffer attaches to it, and the
      // check below looks at it as well.
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("GlPostProcess: the {} x {} offscreen target is incomplete", width, height);
  }
}

void GlPostProcess::BeginCapture(int width, int height) {
  // Read before Resize, which binds its own framebuffers when it reallocates and would otherwise
  // be recorded as the destination.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_destination);
  Resize(width, height);
  // Drawing has to start in target 0, the only one with a depth buffer.
  _source = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, _targets[0].framebuffer);
  glViewport(0, 0, width, height);
}

// Draws one pass from the current target into the other. Callers set their own uniforms
// beforehand; the sheet's values are set here.
void GlPostProcess::Blit(const GlProgram& program, const PropertySheet* sheet) {
  const Target& from = _targets[_source];
  const Target& to = _targets[1 - _source];
  glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
  glViewport(0, 0, _width, _height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(program.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, from.color);
  glUniform1i(program.Uniform("_MainTex"), 0);
  if (sheet) {
    // A name the shader lacks gives location -1, which GL ignores, so a sheet may hold unused
    // values.
    for (const auto& [name, value] : sheet->floats()) glUniform1f(program.Uniform(name.c_str()), value);
    for (const auto& [name, c] : sheet->colors())
      glUniform4f(program.Uniform(name.c_str()), c.r, c.g, c.b, c.a);
  }
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  GlDrawCalls::Count();
  glBindVertexArray(0);
  // The target just written becomes the source. After three passes _source has gone 0, 1, 0, 1, so
  // target 1 holds the result.
  _source = 1 - _source;
  ++_passes;
}

void GlPostProcess::DrawColorGrading(const ColorGrading& g) {
  if (!_grading.Ready()) return;
  // glUniform calls act on the program in use, so it is selected before Blit. The values are
  // stored in the program and survive Blit selecting it again.
  glUseProgram(_grading.id());
  glUniform1f(_grading.Uniform("uHue"), g.hueShift.value);
  // A value of -100 gives factor 0 (grey), 0 changes nothing and 50 gives 1.5.
  glUniform1f(_grading.Uniform("uSaturation"), 1.0f + g.saturation.value / 100.0f);
  glUniform1f(_grading.Uniform("uBrightness"), 1.0f + g.brightness.value / 100.0f);
  glUniform1f(_grading.Uniform("uContrast"), 1.0f + g.contrast.value / 100.0f);
  Blit(_grading, nullptr);
}

void GlPostProcess::DrawVignette(const Vignette& v) {
  if (!_vignette.Ready()) return;
  glUseProgram(_vignette.id());
  const Color c = v.color.value;
  glUniform4f(_vignette.Uniform("uColor"), c.r, c.g, c.b, c.a);
  glUniform1f(_vignette.Uniform("uIntensity"), v.intensity.value);
  glUniform1f(_vignette.Uniform("uSmoothness"), v.smoothness.value);
  Blit(_vignette, nullptr);
}

// Returns the program for a custom shader, loading and building it on first request. The key is
// the whole resource path, so the same shader name in two folders gives two programs.
const GlProgram* GlPostProcess::CustomProgram(const std::string& shader) {
  const std::string resource = _shaderFolder + "/" + shader + ".frag";
  auto it = _custom.find(resource);
  // A stored null is returned as well, so a shader that failed is neither loaded nor logged again.
  if (it != _custom.end()) return it->second.get();
  std::unique_ptr<GlProgram> program;
  auto source = Resources::LoadText(resource);
  if (!source) {
    Log::Error("GlPostProcess: shader \"{}\": {}; its pass is skipped", shader, source.error());
  } else {
    program = std::make_unique<GlProgram>();
    if (!program->Build(shader, GlProgram::kFullscreenVertex, source.value().c_str())) {
      Log::Error("GlPostProcess: shader \"{}\" does not build; its pass is skipped", shader);
      program.reset();
    }
  }
  return _custom.emplace(resource, std::move(program)).first->second.get();
}

void GlPostProcess::Apply(const PostProcessProfile& profile, std::string_view shaderFolder) {
  _passes = 0;
  // Set before any effect renders, because CustomProgram builds its resource path from it.
  _shaderFolder = shaderFolder.empty() ? std::string(kDefaultShaderFolder) : std::string(shaderFolder);
  Context context(*this);
  // Custom effects draw by calling back into the context, whose blits advance _source just as the
  // built-in passes do.
  for (const auto& effect : profile.settings())
    if (effect->IsCustom() && effect->IsEnabledAndSupported()) effect->Render(context);
  if (const auto* grading = profile.GetSetting<ColorGrading>(); grading && grading->IsEnabledAndSupported())
    DrawColorGrading(*grading);
  if (const auto* vignette = profile.GetSetting<Vignette>(); vignette && vignette->IsEnabledAndSupported())
    DrawVignette(*vignette);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // If no pass was drawn, _source is still 0 and the captured picture is copied unchanged.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _targets[_source].framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<unsigned>(_destination));
  // Both rectangles have the same size, so pixels are copied one to one without scaling.
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Binds the destination for reading as well, ending the split set up for the copy.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(_destination));
}

}  // namespace engine
