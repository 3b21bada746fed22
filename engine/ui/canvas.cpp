/*
 * Keeps a root canvas's rectangle matched to the screen and lists the graphics below it. The
 * layout setters and OnEnable all end in UpdateLayout, which gets a scale from ComputeScale and
 * writes the rectangle only if the screen size or scale differs from the last one laid out.
 * Nested, detached and world-space canvases leave UpdateLayout before anything is written.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
void CollectGraphics(GameObject& g, std::vector<Graphic*>& out) {
  // An inactive object cuts off its whole subtree, whereas a disabled graphic is left out alone
  // and its children are still visited.
  if (!g.activeInHierarchy()) return;
  for (const auto& c : g.components())
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->isActiveAndEnabled())
      out.push_back(graphic);
  for (int i = 0; i < g.childCount(); ++i) CollectGraphics(*g.GetChild(i), out);
}
}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
  _renderMode = mode;
  // A mode switch can leave size and scale unchanged. No computed scale equals -1, so this makes
  // UpdateLayout write the rectangle again.
  _laidOutScale = -1.0f;
  UpdateLayout();
}

void Canvas::SetScaleMode(ScaleMode mode) {
  _scaleMode = mode;
  UpdateLayout();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  _referenceResolution = resolution;
  UpdateLayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  _match = Clamp01(match);
  UpdateLayout();
}

void Canvas::SetConstantScaleFactor(float factor) {
  // NaN fails the comparison too and becomes 1, so the division by scale in UpdateLayout stays
  // defined.
  _constantScale = factor > 0.0f ? factor : 1.0f;
  UpdateLayout();
}

const CanvasCamera* Canvas::worldCamera() const {
  return dynamic_cast<const CanvasCamera*>(_worldCamera.get());
}

const CanvasCamera* Canvas::eventCamera() const {
  return _renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : worldCamera();
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parent();
  return !parent || !const_cast<GameObject*>(parent)->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Walks to the top without stopping at the first match, so the outermost canvas wins.
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform& Canvas::rectTransform() const {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

void Canvas::GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const {
  out.clear();
  CollectGraphics(gameObject(), out);
}

float Canvas::ComputeScale(float w, float h) const {
  if (_scaleMode == ScaleMode::ConstantPixelSize) return _constantScale;
  if (!(_referenceResolution.x > 0.0f) || !(_referenceResolution.y > 0.0f) || w <= 0.0f || h <= 0.0f)
    return 1.0f;
  // Blending in log space makes a screen twice as wide and half as tall come out at scale 1.
  const float logWidth = std::log2(w / _referenceResolution.x);
  // With a 1080 x 1920 reference, a 2160 x 960 screen gives logs 1 and -1: match 0 scales by 2,
  // match 1 by 0.5, and match 0.5 by 1.
  const float logHeight = std::log2(h / _referenceResolution.y);
  return std::exp2(LerpUnclamped(logWidth, logHeight, _match));
}

void Canvas::UpdateLayout() {
  if (!IsAttached() || _renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  const Screen& screen = Screen::Current();
  const Vector2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  const float scale = ComputeScale(size.x, size.y);
  if (size == _laidOutScreen && scale == _laidOutScale) return;
  _laidOutScreen = size;
  _laidOutScale = _scaleFactor = scale;
  RectTransform& rt = rectTransform();
  rt.SetAnchorMin(Vector2(0.0f));
  rt.SetAnchorMax(Vector2(0.0f));
  rt.SetPivot(Vector2(0.5f));
  // On a 2160 x 3840 screen at scale 2 the size is 1080 x 1920 units, and the local scale below
  // stretches it back to the full screen. The position is in pixels and puts the centred pivot at
  // mid-screen.
  rt.SetSizeDelta(size / scale);
  rt.SetAnchoredPosition(size * 0.5f);
  transform().SetLocalRotation(Quaternions::identity);
  transform().SetLocalScale(Vector3(scale, scale, scale));
}

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  if (UISystem* ui = world().GetSystem<UISystem>()) ui->RegisterCanvas(*this);
  _laidOutScale = -1.0f;
  UpdateLayout();
}

void Canvas::OnDisable() {
  if (UISystem* ui = world().GetSystem<UISystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
