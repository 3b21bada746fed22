/*
 * Renders one frame as a fixed sequence of layers: the sky, the 3-D scene, the world's debug
 * lines, then the UI. When the main camera has an active post-processing profile, the frame is
 * captured first, and the UI is drawn in two slices with the post passes run between them. The
 * scene renderer runs before the debug lines and the UI because its camera and view-projection
 * matrix feed both. Init must have succeeded with a current GL context before the first Draw.
 */
#include "engine/backend/sdl/gl_renderer.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/gl_draw_calls.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "engine/scene/post_process_layer.h"
#include "engine/scene/scene_system.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// One triangle that covers the screen, positioned from the vertex id (no buffers).
constexpr const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vHeight = p.y * 0.5;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 color;
void main() { color = mix(uHorizon, uTop, smoothstep(0.0, 1.0, vHeight)); })";

}  // namespace

GlRenderer::~GlRenderer() {
  // The name is 0 until Init has run, so a renderer that was never initialised makes no GL call
  // here. Otherwise the context must still be current.
  if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

bool GlRenderer::Init() {
  // Core profile draws need a bound vertex array even when no attribute is read.
  glGenVertexArrays(1, &_emptyVao);
  // The chain stops at the first failure, so the parts after it stay uninitialised and the
  // renderer should not be drawn with.
  return _sky.Build("sky", kSkyVertex, kSkyFragment) && _scene.Init() && _lines.Init() && _ui.Init() &&
         _post.Init();
}

void GlRenderer::Draw(World& world, int width, int height) {
  const Camera* main = Camera::main();
  const PostProcessLayer* stack = main ? main->GetComponent<PostProcessLayer>() : nullptr;
  const PostProcessProfile* post = stack ? stack->ActiveProfile() : nullptr;
  // Starts the capture ahead of the viewport, the clear and the sky, so that they land in the
  // captured picture too.
  if (post) _post.BeginCapture(width, height);
  glViewport(0, 0, width, height);
  // With the depth test off GL writes no depth either, so the sky leaves the cleared depth values
  // untouched for the scene.
  glDisable(GL_DEPTH_TEST);
  glClearColor(skyHorizon.r, skyHorizon.g, skyHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSky();
  SceneSystem* scene = world.GetSystem<SceneSystem>();
  // Null when the world has no scene system or no main camera; the debug lines are then hidden and
  // the UI is drawn without a camera.
  const Camera* camera = scene && _scene.Draw(*scene, width, height) ? _scene.camera() : nullptr;
  static const std::vector<DebugLine> kNone;
  const DebugLines* lines = world.GetSystem<DebugLines>();
  const bool debugShown = camera && lines && debugLinesVisible;
  // Hidden lines are passed as an empty list instead of skipping the call. Without a camera
  // viewProjection() may still hold an earlier frame's matrix, but then there is no line to use
  // it.
  _lines.Draw(debugShown ? lines->lines() : kNone, _scene.viewProjection());
  _ui.SetDebugTexts(debugShown ? lines : nullptr);
  const UISystem* ui = world.GetSystem<UISystem>();
  if (!post) {
    if (ui) _ui.Draw(*ui, width, height, camera, &world.activeScene(), scene);
    return;
  }
  // The processed picture: the scene and the UI below the stack's overlays; the overlays on top.
  const int overlays = stack->overlaySortingOrder;
  if (ui)
    _ui.Draw(*ui, width, height, camera, &world.activeScene(), scene, GlUiRenderer::kLowestOrder, overlays);
  _post.Apply(*post, stack->resources());
  if (ui && overlays != GlUiRenderer::kHighestOrder)
    _ui.Draw(*ui, width, height, camera, &world.activeScene(), scene, overlays, GlUiRenderer::kHighestOrder);
}

void GlRenderer::DrawSky() {
  // Without a program the backdrop is simply the horizon colour from the clear.
  if (!_sky.id()) return;
  glUseProgram(_sky.id());
  glUniform4f(_sky.Uniform("uTop"), skyTop.r, skyTop.g, skyTop.b, skyTop.a);
  glUniform4f(_sky.Uniform("uHorizon"), skyHorizon.r, skyHorizon.g, skyHorizon.b, skyHorizon.a);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  GlDrawCalls::Count();
  glBindVertexArray(0);
}

}  // namespace engine
