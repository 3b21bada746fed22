/*
 * Turns scene labels, gizmo texts, canvas graphics and particles into screen-space triangles for
 * one batch, in the order Draw visits them, which is also what covers what. Graphics and texts
 * come with a function from local points to screen pixels; AddMesh applies it to each vertex,
 * multiplies in the colours and queues the result. Particles build their quads themselves. The
 * batch copies what it is given, so the scratch vectors and the text mesh are reused from one item
 * to the next.
 */
#include "engine/backend/sdl/gl_ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Scales a colour byte, rounds to nearest and clamps before the cast, since a float outside the
// byte's range has no defined conversion. 200 at 0.5 gives 100; 255 at 1.2 gives 255.
uint8_t Channel(float byte, float scale) {
  const float v = byte * scale + 0.5f;
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

constexpr float kSceneUnitsPerUiPixel = 0.007f;
constexpr float kDebugTextViewHeight = 960.0f;  // a gizmo text's size is in pixels of this height

}  // namespace

// A frame may be split into calls with adjoining ranges, say up to order 10 and from 10 on: a
// canvas of order 10 is drawn by the second call alone, the labels by the first alone. The graphic
// and backdrop counts start again at each call, while the labels and the gizmo text count last
// until the next call that starts at the lowest order.
void GlUiRenderer::Draw(const UISystem& ui, int width, int height, const Camera* camera, Scene* scene,
                        SceneSystem* sceneSystem, int fromOrder, int toOrder) {
  _batch.Begin(width, height);
  _graphicsDrawn = 0;
  _backdropsBlurred = 0;
  // The scene's labels come with the first range, under every canvas.
  if (fromOrder == kLowestOrder) {
    // Cleared even without a camera or scene, so no graphic pointers of an earlier frame stay
    // behind.
    _labels.clear();
    if (camera && scene)
      for (int i = 0; i < scene->rootCount(); ++i) AddSceneLabels(*scene->GetRoot(i), *camera);
    // The hook runs once all labels are gathered and before any is drawn, so it can weigh them
    // against each other.
    if (_labelsHook && !_labels.empty()) _labelsHook(_labels, width, height);
    for (const SceneLabel& label : _labels)
      if (!label.hidden)
        AddGraphic(*label.graphic,
                   [&](Vector3 local) { return label.centre + Vector2(local) * label.scale; });
    _debugTextsDrawn = 0;
    if (camera && _debugTexts) AddDebugTexts(*camera, height);
  }
  ui.GetRootCanvases(_canvases);
  for (Canvas* canvas : _canvases) {
    if (canvas->renderMode() == Canvas::RenderMode::WorldSpace) continue;
    // The upper bound is left out, except that kHighestOrder means no bound: a canvas sorted at
    // the largest int is still drawn.
    if (canvas->sortingOrder() < fromOrder || (toOrder != kHighestOrder && canvas->sortingOrder() >= toOrder))
      continue;
    canvas->GetGraphicsInDrawOrder(_graphics);
    for (const Graphic* graphic : _graphics) AddCanvasGraphic(*graphic, *canvas);
    if (!sceneSystem) continue;
    // Matched by root canvas, so particles under a nested canvas come after all graphics of the
    // root. Those under a canvas passed over above are not drawn by this call.
    sceneSystem->particleSystems.ForEach([&](ParticleSystem& system) {
      Canvas* under = system.gameObject().GetComponentInParent<Canvas>();
      if (under && under->rootCanvas() == canvas) AddParticles(system, *canvas);
    });
  }
  // Must come before Prune: the queued runs hold bare GL names, which Prune may delete.
  _batch.End();
  // Textures of destroyed graphics go now and then, not every frame.
  if (++_frames % 600 == 0) _textures.Prune();
}

// Canvases draw their own graphics; graphics elsewhere are labels in the scene.
void GlUiRenderer::AddSceneLabels(const GameObject& object, const Camera& camera) {
  if (!object.activeInHierarchy() || object.GetComponent<Canvas>()) return;
  // Returning here leaves out the children too, whatever their own layers. A label that is merely
  // behind the camera does not stop the walk.
  if ((camera.cullingMask & (1 << object.layer())) == 0) return;
  if (const Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled()) {
    const Transform& t = object.transform();
    const Vector3 centre = camera.WorldToScreenPoint(t.position());
    if (centre.z > camera.nearClipPlane) {
      // Pixels per scene unit at the label's depth, from the camera's up direction.
      const Vector3 above = camera.WorldToScreenPoint(t.position() + camera.transform().up());
      // If one unit up spans 100 pixels at this depth, a UI pixel covers 100 * 0.007 = 0.7 screen
      // pixels at object scale 1.
      const float scale =
          glm::length(Vector2(above) - Vector2(centre)) * kSceneUnitsPerUiPixel * t.lossyScale().y;
      SceneLabel label{graphic, Vector2(centre), scale, centre.z, Rect{}, false};
      // The bounds come from the built mesh. A label with no vertices keeps the default rectangle
      // and is still listed, so the hook must expect such labels.
      const auto& vertices = graphic->mesh().vertices;
      if (!vertices.empty()) {
        Vector2 lo(vertices[0].position), hi = lo;
        for (const UIVertex& v : vertices) {
          lo = glm::min(lo, Vector2(v.position));
          hi = glm::max(hi, Vector2(v.position));
        }
        label.local = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
      }
      _labels.push_back(label);
    }
  }
  for (int i = 0; i < object.childCount(); ++i) AddSceneLabels(*object.GetChild(i), camera);
}

void GlUiRenderer::AddParticles(const ParticleSystem& system, const Canvas& canvas) {
  if (!system.isActiveAndEnabled() || system.particles().empty()) return;
  const CanvasCamera* camera = canvas.eventCamera();
  auto toScreen = [&](Vector3 world) { return camera ? camera->WorldToScreenPoint(world) : Vector2(world); };
  const Matrix4x4 toWorld = system.gameObject().transform().localToWorldMatrix();
  const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
  const float unit = glm::length(Vector3(toWorld[0]));  // canvas units to world units
  const Color tint = system.material ? system.material->color() : Colors::white;
  // A 0 from the cache would do as well, since the batch puts its own white in its place.
  const unsigned white = _textures.Get(Texture::white());
  // A material with a picture draws each particle as that picture, upright (emoji bursts).
  const std::shared_ptr<const Texture> picture = system.material ? system.material->mainTexture() : nullptr;
  // Stays 0 for a picture without pixels, and the particles are then drawn as strips.
  const unsigned pictureId = picture ? _textures.Get(picture) : 0;
  for (const Particle& p : system.particles()) {
    const Vector3 world = local ? MultiplyPoint(toWorld, p.position) : p.position;
    const Vector2 centre = toScreen(world);
    // The size on screen is the distance between two projected points, so a camera's perspective
    // shrinks far particles. Without a camera, size 10 at unit 2 is 20 pixels.
    const float size = glm::length(toScreen(world + Vector3(p.size * unit, 0, 0)) - centre);
    const Color c = p.color * tint;
    const uint8_t r = Channel(255.0f, c.r), g = Channel(255.0f, c.g), b = Channel(255.0f, c.b),
                  a = Channel(255.0f, c.a);
    static constexpr uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (pictureId) {
      const float h = size * 0.5f;
      const UiDrawVertex quad[4] = {{centre.x - h, centre.y - h, 0, 0, r, g, b, a},
                                    {centre.x + h, centre.y - h, 1, 0, r, g, b, a},
                                    {centre.x + h, centre.y + h, 1, 1, r, g, b, a},
                                    {centre.x - h, centre.y + h, 0, 1, r, g, b, a}};
      _batch.Add(quad, 4, kIndices, 6, pictureId);
      continue;
    }
    // A paper strip tumbling as it flies: the turn follows its age and its heading.
    const float turn = std::atan2(p.velocity.y, p.velocity.x) + p.age * 7.0f;
    const Vector2 along = Vector2(std::cos(turn), std::sin(turn)) * (size * 0.5f);
    // The factor swings between 0.1 and 0.9, which looks like a strip turning over but never lets
    // it vanish: a strip 10 long is 1 to 9 wide.
    const Vector2 across = Vector2(-along.y, along.x) * (0.5f + 0.4f * std::sin(p.age * 11.0f));
    const Vector2 corners[4] = {centre - along - across, centre + along - across, centre + along + across,
                                centre - along + across};
    UiDrawVertex quad[4];
    // All corners sample the middle of the white texture, so only the vertex colour shows.
    for (int i = 0; i < 4; ++i) quad[i] = {corners[i].x, corners[i].y, 0.5f, 0.5f, r, g, b, a};
    _batch.Add(quad, 4, kIndices, 6, white);
  }
}

void GlUiRenderer::AddCanvasGraphic(const Graphic& graphic, const Canvas& canvas) {
  const Matrix4x4 toWorld = graphic.gameObject().transform().localToWorldMatrix();
  const CanvasCamera* camera = canvas.eventCamera();
  // Overlay canvases are laid out in screen pixels; camera canvases go through their camera.
  AddGraphic(graphic, [&](Vector3 local) {
    const Vector3 world = MultiplyPoint(toWorld, local);
    return camera ? camera->WorldToScreenPoint(world) : Vector2(world.x, world.y);
  });
}

// Gizmo texts are placed like the labels above, laid out like a Text and drawn like any graphic.
void GlUiRenderer::AddDebugTexts(const Camera& camera, int height) {
  // A view 480 pixels high halves the text, one of 1920 doubles it.
  const float scale = static_cast<float>(height) / kDebugTextViewHeight;
  const Color shadow{0.0f, 0.0f, 0.0f, 0.65f};
  const Font& font = *Font::Default();
  for (const DebugText& text : _debugTexts->texts()) {
    const Vector3 at = camera.WorldToScreenPoint(text.position);
    // A point behind the camera can still project onto the screen, so depth has to rule it out.
    if (at.z <= camera.nearClipPlane) continue;
    TextGenerationSettings settings;
    settings.font = &font;
    settings.fontSize = text.size;
    settings.alignment = TextAnchor::LowerCenter;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    _textLayout.Populate(_debugTexts->Text(text), settings);
    _textVertices.Clear();
    // Laid out in white, so one mesh serves both passes below, each bringing its own tint.
    _textLayout.AddGlyphQuads(Color32{255, 255, 255, 255}, _textVertices);
    _textVertices.FillMesh(_textMesh);
    if (_textMesh.indices.empty()) continue;
    const Vector2 centre(at);
    // Right and down, as y points up, and at least one pixel, so the shadow still shows in a small
    // view.
    const Vector2 offset = Vector2(1.0f, -1.0f) * std::max(1.0f, scale);
    // The shadow is queued first so the text covers it. Its alpha follows the text's: at 0.5 it is
    // 0.65 * 0.5 = 0.325.
    AddMesh(_textMesh, shadow, shadow.a * text.color.a, font.texture(), nullptr,
            [&](Vector3 local) { return centre + offset + Vector2(local) * scale; });
    AddMesh(_textMesh, text.color, text.color.a, font.texture(), nullptr,
            [&](Vector3 local) { return centre + Vector2(local) * scale; });
    ++_debugTextsDrawn;
  }
}

// Counts a graphic only when AddMesh queued it, so empty and fully clear ones are left out of
// graphicsDrawn.
template <class ToScreen>
void GlUiRenderer::AddGraphic(const Graphic& graphic, ToScreen toScreen) {
  const Color tint = graphic.canvasRendererColor();
  if (AddMesh(graphic.mesh(), tint, tint.a * graphic.inheritedAlpha(), graphic.mainTexture(),
              graphic.material().get(), toScreen))
    ++_graphicsDrawn;
}

// Returns whether anything was queued. The tint's own alpha is not read: callers multiply it into
// alpha, the one factor applied to the vertex alpha.
template <class ToScreen>
bool GlUiRenderer::AddMesh(const UIMesh& mesh, Color tint, float alpha,
                           const std::shared_ptr<Texture>& texture, const Material* material,
                           ToScreen toScreen) {
  if (mesh.vertices.empty() || mesh.indices.empty() || alpha <= 0.0f) return false;
  _vertices.resize(mesh.vertices.size());
  // Tracks the alpha after rounding to a byte, which is what gets blended: an alpha of 0.001 ends
  // as 0 on every vertex.
  uint8_t opaquest = 0;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& v = mesh.vertices[i];
    const Vector2 screen = toScreen(v.position);
    UiDrawVertex& out = _vertices[i];
    out.x = screen.x;
    out.y = screen.y;
    out.u = v.uv0.x;
    out.v = v.uv0.y;
    out.r = Channel(v.color.r, tint.r);
    out.g = Channel(v.color.g, tint.g);
    out.b = Channel(v.color.b, tint.b);
    out.a = Channel(v.color.a, alpha);
    out.u1 = v.uv1.x;
    out.v1 = v.uv1.y;
    opaquest = std::max(opaquest, out.a);
  }
  // A material naming a UI shader draws with it; any other draws with the default shader.
  const GlUiShaders::Shader* shader = material ? _batch.shaders().Get(material->shader()) : nullptr;
  // The default shader multiplies by the vertex alpha: with every vertex clear (a hidden tint
  // over the whole screen, say) it would blend nothing at the cost of every pixel it covers.
  if (!shader && opaquest == 0) return false;
  if (shader && shader->readsBackdrop) {
    // What lies under it is what has been drawn so far.
    _batch.DrawQueued();
    // The batch reads its backdrop when it draws, not when a run is added. Emptying the queue
    // first keeps earlier runs on the backdrop they were queued with. The material cannot be null
    // here, as a shader is only looked up from one.
    _batch.SetBackdrop(_backdrop.Capture(_batch.width(), _batch.height(),
                                         material->GetFloat(GlUiShaders::kBackdropRadius, 0.0f)));
    ++_backdropsBlurred;
  }
  // The coverage flag stays false even for glyph atlases: the cache makes them read as (1, 1, 1,
  // r), so the plain product with the vertex colour is already right.
  _batch.Add(_vertices.data(), _vertices.size(), mesh.indices.data(), mesh.indices.size(),
             _textures.Get(texture), false, shader, material);
  return true;
}

}  // namespace engine
