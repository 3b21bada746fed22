#pragma once
// Draws the UI model: every enabled root canvas in sorting order, its graphics in hierarchy
// order, from their built meshes, in one batched pass. Vertex colours are multiplied by the
// graphic's renderer colour and inherited (canvas-group) alpha; fully transparent graphics are
// skipped. World-space canvases are the scene's business and are not drawn here. Particle systems
// under a screen-space canvas are drawn after that canvas's graphics, in its space, as small
// tumbling paper strips. Graphics outside any canvas (labels in the 3-D scene, such as names
// over characters' heads) are drawn first, under every canvas, as camera-facing text sized in the
// scene (0.007 units per UI pixel, times the object's scale), hidden behind the camera; an
// optional hook lays them out (sizes, places, hides) before they are drawn. The debug view's gizmo
// texts, when given, follow them the same way, at their own font size (pixels of a 960-pixel-high
// view) wherever they stand, centred just above their point, over a soft shadow.
// A graphic whose material names a shader of the UIShaderLibrary draws with that shader and the
// material's properties (the vertices' uv1.xy reach it too); one that reads the backdrop sees
// everything drawn before it, blurred by its material's "_Radius" (GlBackdropBlur).
#include <functional>
#include <limits>
#include <vector>

#include "engine/backend/sdl/gl_backdrop_blur.h"
#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/gl_ui_batch.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Camera;
class Canvas;
class DebugLines;
class GameObject;
class Graphic;
class ParticleSystem;
class Scene;
class SceneSystem;
class UISystem;

// A label of the 3-D scene as placed for one frame: the screen point its pivot lands on, the
// screen pixels per pixel of its graphic, its distance along the view, and its mesh's rectangle in
// its own pixels. The graphic is valid only during the frame.
struct SceneLabel {
  const Graphic* graphic = nullptr;
  Vector2 centre{0.0f};
  float scale = 1.0f;
  float depth = 0.0f;
  Rect local;
  bool hidden = false;
  // The screen rectangle it covers.
  Rect screenRect() const {
    return Rect::MinMax(centre.x + local.xMin() * scale, centre.y + local.yMin() * scale,
                        centre.x + local.xMax() * scale, centre.y + local.yMax() * scale);
  }
};
// Lays a frame's labels out before they are drawn, in place; they come in hierarchy order.
using SceneLabelsHook = std::function<void(std::vector<SceneLabel>& labels, int width, int height)>;

class GlUiRenderer {
 public:
  void SetSceneLabelsHook(SceneLabelsHook hook) { _labelsHook = std::move(hook); }
  // The gizmo texts to draw with the scene's labels; null draws none (debug drawing off).
  void SetDebugTexts(const DebugLines* texts) { _debugTexts = texts; }
  // Gizmo texts drawn by the last pass.
  int debugTextsDrawn() const { return _debugTextsDrawn; }
  // The scene's labels as the last frame drew them (hidden ones included).
  const std::vector<SceneLabel>& sceneLabels() const { return _labels; }
  bool Init() { return _batch.Init(&_textures); }
  // camera and scene, when given, place the labels of the 3-D scene and the canvases' particles.
  // Only root canvases sorted in [fromOrder, toOrder) are drawn; the scene's labels come with the
  // range that starts at the lowest order.
  void Draw(const UISystem& ui, int width, int height, const Camera* camera = nullptr, Scene* scene = nullptr,
            SceneSystem* sceneSystem = nullptr, int fromOrder = kLowestOrder, int toOrder = kHighestOrder);
  static constexpr int kLowestOrder = std::numeric_limits<int>::min();
  static constexpr int kHighestOrder = std::numeric_limits<int>::max();
  // Draw calls and graphics of the last pass.
  int drawCalls() const { return _batch.drawCalls(); }
  int graphicsDrawn() const { return _graphicsDrawn; }
  // Backdrops blurred by the last pass.
  int backdropsBlurred() const { return _backdropsBlurred; }

 private:
  template <class ToScreen>
  void AddGraphic(const Graphic& graphic, ToScreen toScreen);
  template <class ToScreen>
  bool AddMesh(const UIMesh& mesh, Color tint, float alpha, const std::shared_ptr<Texture>& texture,
               const Material* material, ToScreen toScreen);
  void AddDebugTexts(const Camera& camera, int height);
  void AddCanvasGraphic(const Graphic& graphic, const Canvas& canvas);
  void AddSceneLabels(const GameObject& object, const Camera& camera);
  void AddParticles(const ParticleSystem& system, const Canvas& canvas);

  GlUiBatch _batch;
  GlTextureCache _textures;
  std::vector<Canvas*> _canvases;
  std::vector<Graphic*> _graphics;
  std::vector<UiDrawVertex> _vertices;
  std::vector<SceneLabel> _labels;
  SceneLabelsHook _labelsHook;
  const DebugLines* _debugTexts = nullptr;
  TextGenerator _textLayout;
  VertexHelper _textVertices;
  UIMesh _textMesh;
  int _graphicsDrawn = 0;
  int _debugTextsDrawn = 0;
  GlBackdropBlur _backdrop;
  int _backdropsBlurred = 0;
  int _frames = 0;
};

}  // namespace engine
