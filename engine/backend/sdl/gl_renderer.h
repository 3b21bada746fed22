#pragma once
// Draws a world's frame with OpenGL 3.3 core: the sky backdrop, then the scene and the UI as
// their models provide them, then the main camera's post-processing passes when it has any (the
// stack's overlay canvases drawn after them); between the scene and the UI, the world's debug
// lines while they are shown (their texts with the UI, under its canvases).
#include "engine/backend/sdl/gl_debug_lines.h"
#include "engine/backend/sdl/gl_post_process.h"
#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/gl_scene_renderer.h"
#include "engine/backend/sdl/gl_ui_renderer.h"
#include "engine/math/color.h"

namespace engine {

class World;

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the shaders and buffers; needs a current GL context. False (logged) on failure.
  bool Init();
  // Draws the frame into the current framebuffer of the given pixel size.
  void Draw(World& world, int width, int height);
  const GlUiRenderer& ui() const { return _ui; }
  const GlSceneRenderer& scene() const { return _scene; }
  const GlDebugLines& debugLines() const { return _lines; }
  const GlPostProcess& post() const { return _post; }
  GlSceneRenderer& scene() { return _scene; }
  GlUiRenderer& ui() { return _ui; }

  // The sky's colours at the top and at the horizon.
  Color skyTop{0.38f, 0.66f, 0.95f, 1.0f};
  Color skyHorizon{0.86f, 0.93f, 1.0f, 1.0f};
  // Draw the world's debug lines in the 3-D view (the player's F2).
  bool debugLinesVisible = false;

 private:
  void DrawSky();

  GlProgram _sky;
  GlSceneRenderer _scene;
  GlDebugLines _lines;
  GlUiRenderer _ui;
  GlPostProcess _post;
  unsigned _emptyVao = 0;
};

}  // namespace engine
