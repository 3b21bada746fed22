#pragma once
// Draws the UI model: every enabled root canvas in sorting order, its graphics in hierarchy
// order, from their built meshes, in one batched pass. Vertex colours are multiplied by the
// graphic's renderer colour and inherited (canvas-group) alpha; fully transparent graphics are
// skipped. World-space canvases are the scene's business and are not drawn here.
#include <vector>

#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/gl_ui_batch.h"

namespace engine {

class Canvas;
class Graphic;
class UISystem;

class GlUiRenderer {
 public:
  bool Init() { return _batch.Init(); }
  void Draw(const UISystem& ui, int width, int height);
  // Draw calls and graphics of the last pass.
  int drawCalls() const { return _batch.drawCalls(); }
  int graphicsDrawn() const { return _graphicsDrawn; }

 private:
  void AddGraphic(const Graphic& graphic, const Canvas& canvas);

  GlUiBatch _batch;
  GlTextureCache _textures;
  std::vector<Canvas*> _canvases;
  std::vector<Graphic*> _graphics;
  std::vector<UiDrawVertex> _vertices;
  int _graphicsDrawn = 0;
  int _frames = 0;
};

}  // namespace engine
