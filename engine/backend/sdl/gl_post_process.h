#pragma once
// Full-screen post-processing passes after the scene and the UI. While a camera's stack has
// something to draw, the frame is captured into an offscreen colour target; the profile's passes
// then run from target to target (custom effects first, in profile order, then colour grading
// and the vignette) and the result is copied into the framebuffer that was bound before.
// Custom effects name their fragment shader: "A/B/C" is the resource "<folder>/A/B/C.frag", the
// folder being the stack's resources (the camera layer's, "Shaders" when it names none),
// compiled on first use with the uniforms of its property sheet (floats as float, colours as
// vec4), "_MainTex" (the source picture) and the full-screen triangle's "uv"; a shader that is
// missing or does not compile is logged once and its pass skipped.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/sdl/gl_color_target.h"
#include "engine/backend/sdl/gl_program.h"
#include "engine/scene/post_process_effect.h"

namespace engine {

class PostProcessProfile;

class GlPostProcess {
 public:
  GlPostProcess() = default;
  ~GlPostProcess();
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;

  // Builds the built-in programs; needs a current GL context.
  bool Init();
  // Binds the capture target (with depth) of that pixel size for the frame's drawing, and
  // remembers the framebuffer bound before as the final destination.
  void BeginCapture(int width, int height);
  // Runs the profile's passes on the captured frame and writes the result to the destination.
  void Apply(const PostProcessProfile& profile, std::string_view shaderFolder = kDefaultShaderFolder);
  static constexpr std::string_view kDefaultShaderFolder = "Shaders";
  // Passes drawn by the last Apply.
  int passesDrawn() const { return _passes; }

 private:
  class Context;
  struct Target : GlColorTarget {
    unsigned depth = 0;
  };
  void Resize(int width, int height);
  void Blit(const GlProgram& program, const PropertySheet* sheet);
  void DrawColorGrading(const ColorGrading& grading);
  void DrawVignette(const Vignette& vignette);
  const GlProgram* CustomProgram(const std::string& shader);

  std::string _shaderFolder{kDefaultShaderFolder};

  GlProgram _grading, _vignette;
  std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> _custom;  // null: unusable (logged)
  std::map<std::string, PropertySheet, std::less<>> _sheets;
  Target _targets[2];
  int _source = 0;  // index of the target holding the picture so far
  int _width = 0, _height = 0;
  int _destination = 0;  // framebuffer bound before the capture
  unsigned _vao = 0;
  int _passes = 0;
};

}  // namespace engine
