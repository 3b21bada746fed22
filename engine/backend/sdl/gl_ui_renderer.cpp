#include "engine/backend/sdl/gl_ui_renderer.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

uint8_t Channel(float byte, float scale) {
  const float v = byte * scale + 0.5f;
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

void GlUiRenderer::Draw(const UISystem& ui, int width, int height) {
  _batch.Begin(width, height);
  _graphicsDrawn = 0;
  ui.GetRootCanvases(_canvases);
  for (Canvas* canvas : _canvases) {
    if (canvas->renderMode() == Canvas::RenderMode::WorldSpace) continue;
    canvas->GetGraphicsInDrawOrder(_graphics);
    for (const Graphic* graphic : _graphics) AddGraphic(*graphic, *canvas);
  }
  _batch.End();
  // Textures of destroyed graphics go now and then, not every frame.
  if (++_frames % 600 == 0) _textures.Prune();
}

void GlUiRenderer::AddGraphic(const Graphic& graphic, const Canvas& canvas) {
  const UIMesh& mesh = graphic.mesh();
  if (mesh.vertices.empty() || mesh.indices.empty()) return;
  const Color tint = graphic.canvasRendererColor();
  const float alpha = tint.a * graphic.inheritedAlpha();
  if (alpha <= 0.0f) return;
  const Matrix4x4 toWorld = graphic.gameObject().transform().localToWorldMatrix();
  const CanvasCamera* camera = canvas.eventCamera();
  _vertices.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& v = mesh.vertices[i];
    const Vector3 world = MultiplyPoint(toWorld, v.position);
    // Overlay canvases are laid out in screen pixels; camera canvases go through their camera.
    const Vector2 screen = camera ? camera->WorldToScreenPoint(world) : Vector2(world.x, world.y);
    UiDrawVertex& out = _vertices[i];
    out.x = screen.x;
    out.y = screen.y;
    out.u = v.uv0.x;
    out.v = v.uv0.y;
    out.r = Channel(v.color.r, tint.r);
    out.g = Channel(v.color.g, tint.g);
    out.b = Channel(v.color.b, tint.b);
    out.a = Channel(v.color.a, alpha);
  }
  _batch.Add(_vertices.data(), _vertices.size(), mesh.indices.data(), mesh.indices.size(),
             _textures.Get(graphic.mainTexture()));
  ++_graphicsDrawn;
}

}  // namespace engine
