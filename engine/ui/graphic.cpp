/*
 * Turns property changes into at most one queued rebuild per graphic. A setter marks vertices or
 * material dirty and Queue hands the graphic to the UI system, which later calls Rebuild to refill
 * the mesh and bump the version counters. Renderer colour fades run beside this: they are stepped
 * by the UI system and leave the mesh alone.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

void Graphic::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (material == _material) return;
  _material = std::move(material);
  SetMaterialDirty();
}

RectTransform& Graphic::rectTransform() const {
  if (!_rectTransform) {
    // The pointer is cached without ownership, so later calls skip the component search.
    _rectTransform = GetComponent<RectTransform>();
    // A graphic always has a rectangle; one is added the first time it is missing.
    if (!_rectTransform) _rectTransform = gameObject().AddComponent<RectTransform>();
  }
  return *_rectTransform;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float Graphic::SpritePixelsPerUnit(const Sprite* sprite, float multiplier) const {
  const float spritePpu = sprite ? sprite->pixelsPerUnit() : 100.0f;
  const Canvas* c = IsAttached() ? canvas() : nullptr;
  const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  // A sprite of 200 pixels per unit with multiplier 1 and a reference of 100 gives 2, so 64 sprite
  // pixels cover 32 canvas units.
  return spritePpu * multiplier / reference;
}

Rect Graphic::GetPixelAdjustedRect() const { return rectTransform().rect(); }

void Graphic::SetVerticesDirty() {
  _verticesDirty = true;
  Queue();
}

void Graphic::SetMaterialDirty() {
  _materialDirty = true;
  Queue();
}

void Graphic::Queue() {
  // While inactive or detached only the dirty flag is kept; OnEnable marks everything dirty again
  // and so queues it then.
  if (_queued || !IsAttached() || !isActiveAndEnabled()) return;
  if (UISystem* ui = gameObject().world().GetSystem<UISystem>()) {
    ui->QueueRebuild(*this);
    _queued = true;
  }
}

void Graphic::Rebuild(VertexHelper& vh) {
  // Cleared before any work, as are the dirty flags below, so a change made while the mesh is
  // being built queues another rebuild instead of being lost.
  _queued = false;
  if (!isActiveAndEnabled()) return;
  if (_verticesDirty) {
    _verticesDirty = false;
    vh.Clear();
    OnPopulateMesh(vh);
    // Effects run in component order, each on the vertices left by the one before, so reordering
    // components can change the mesh.
    for (const auto& c : gameObject().components())
      if (auto* effect = dynamic_cast<BaseMeshEffect*>(c.get()); effect && effect->isActiveAndEnabled())
        effect->ModifyMesh(vh);
    vh.FillMesh(_mesh);
    ++_meshVersion;
  }
  if (_materialDirty) {
    _materialDirty = false;
    ++_materialVersion;
  }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = Color32::From(_color);
  vh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {0.0f, 0.0f});
  vh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {0.0f, 1.0f});
  vh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {1.0f, 1.0f});
  vh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {1.0f, 0.0f});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // The current alpha becomes the target alpha, so it stays constant; an alpha fade still running
  // is replaced and stops where it is.
  if (!useAlpha) target.a = _rendererColor.a;
  // Written as a negation so that a NaN duration also sets the colour at once and never reaches
  // the division in StepFade.
  if (!(duration > 0.0f) || !IsAttached()) {
    _fade.active = false;
    _rendererColor = target;
    return;
  }
  _fade = {_rendererColor, target, duration, 0.0f, ignoreTimeScale, true};
  if (UISystem* ui = gameObject().world().GetSystem<UISystem>()) ui->StartFade(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(_rendererColor.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

bool Graphic::StepFade(float scaledDelta, float unscaledDelta) {
  if (!_fade.active) return false;
  _fade.elapsed += _fade.ignoreTimeScale ? unscaledDelta : scaledDelta;
  const float t = Clamp01(_fade.elapsed / _fade.duration);
  _rendererColor = LerpUnclamped(_fade.from, _fade.to, t);
  // The step that reaches t = 1 sets the target colour and already returns false. With a duration
  // of 2, an elapsed 0.5 gives t = 0.25.
  _fade.active = t < 1.0f;
  return _fade.active;
}

float Graphic::inheritedAlpha() const { return _rendererColor.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint, const CanvasCamera* camera) const {
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera) &&
         IsRaycastLocationValid(screenPoint, camera);
}

bool Graphic::IsRaycastLocationValid(Vector2, const CanvasCamera*) const { return true; }

// Called for its effect: it finds or adds the rectangle and caches it.
void Graphic::Awake() { rectTransform(); }

void Graphic::OnEnable() {
  if (UISystem* ui = world().GetSystem<UISystem>()) ui->RegisterHitParticipant(*this);
  SetAllDirty();
}

void Graphic::OnDisable() {
  if (UISystem* ui = world().GetSystem<UISystem>()) ui->UnregisterHitParticipant(*this);
}

}  // namespace engine
