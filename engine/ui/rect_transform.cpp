/*
 * Caches a UI object's rectangle and anchor reference point. Layout queries and setters go through
 * EnsureCurrent, which lays out on first use or after a parent switch; a changed value then runs
 * Relayout, which pushes a new rectangle down to the children. The position is not cached but read
 * from the Transform and compared with the reference point, so that point has to be current first.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {

void RectTransform::EnsureCurrent() const {
  const GameObject* parent = gameObject().parent();
  const ObjectHandle parentHandle = parent ? parent->handle() : ObjectHandle{};
  // A root object's handle equals the default one, so the flag is what forces its first layout. A
  // resize of the same parent is not checked here, since the parent's Relayout pushes it down.
  if (_initialised && parentHandle == _parentSeen) return;
  // A first layout places the object at anchored position 0; a new parent keeps the local one.
  const_cast<RectTransform*>(this)->Relayout(!_initialised);
}

void RectTransform::Relayout(bool keepAnchored) {
  // The parent's rect first: bringing it up to date may lay this child out already.
  const RectTransform* pr = parentRect();
  const Rect p = pr ? pr->rect() : Rect{};
  Transform& t = transform();
  Vector3 local = t.localPosition();
  // Has to be read before _anchorRef is overwritten below, or the old offset from the reference
  // point is lost.
  const Vector2 anchored = _initialised ? Vector2(local) - _anchorRef : Vector2(0.0f);
  GameObject* parent = gameObject().parent();
  _parentSeen = parent ? parent->handle() : ObjectHandle{};
  _initialised = true;
  // A parent 800 wide with anchors 0.25 and 0.75 and a size delta of -20 gives 800 * 0.5 - 20 =
  // 380.
  const Vector2 size = p.size() * (_anchorMax - _anchorMin) + _sizeDelta;
  const Rect r{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  _anchorRef = p.min() + p.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
  if (keepAnchored) {
    local.x = _anchorRef.x + anchored.x;
    local.y = _anchorRef.y + anchored.y;
    t.SetLocalPosition(local);
  }
  // A move alone stops here: the children's layout depends on this rect, not on the position.
  if (r == _rect) return;
  _rect = r;
  for (const auto& c : gameObject().components())
    if (auto* listener = dynamic_cast<RectDimensionsListener*>(c.get()))
      listener->OnRectTransformDimensionsChange();
  for (int i = 0; i < gameObject().childCount(); ++i)
    if (auto* child = gameObject().GetChild(i)->GetComponent<RectTransform>()) {
      // A child not laid out yet is skipped; its first query does the work.
      if (child->_initialised) child->Relayout(true);
    }
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  EnsureCurrent();
  _anchorMin = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  EnsureCurrent();
  _anchorMax = v;
  Changed();
}
void RectTransform::SetPivot(Vector2 v) {
  EnsureCurrent();
  _pivot = v;
  Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  EnsureCurrent();
  _sizeDelta = v;
  Changed();
}

Vector2 RectTransform::anchoredPosition() const {
  EnsureCurrent();
  return Vector2(transform().localPosition()) - _anchorRef;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  EnsureCurrent();
  Vector3 local = transform().localPosition();
  local.x = _anchorRef.x + v.x;
  local.y = _anchorRef.y + v.y;
  transform().SetLocalPosition(local);
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  SetAnchoredPosition(Vector2(v));
  Vector3 local = transform().localPosition();
  local.z = v.z;
  transform().SetLocalPosition(local);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + _sizeDelta * (Vector2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // The opposite corner stays put, so the size takes the whole shift and the pivot its share. From
  // anchored 0, size delta 100 and pivot 0.5, moving offsetMin from -50 to -70 gives anchored -10
  // and size delta 120, and offsetMax stays 50.
  const Vector2 shift = v - offsetMin();
  const Vector2 anchored = anchoredPosition() + shift * (Vector2(1.0f) - _pivot);
  SetSizeDelta(_sizeDelta - shift);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 shift = v - offsetMax();
  // Here the lower-left corner stays, so with pivot 0 the anchored position does not change.
  const Vector2 anchored = anchoredPosition() + shift * _pivot;
  SetSizeDelta(_sizeDelta + shift);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* pr = parentRect();
  const Vector2 parentSize = pr ? pr->rect().size() : Vector2(0.0f);
  Vector2 delta = _sizeDelta;
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // Solves the size formula of Relayout for the delta: 500 wanted under a parent 800 wide with
  // anchors 0.25 and 0.75 gives 500 - 400 = 100.
  delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
  SetSizeDelta(delta);
}

Rect RectTransform::rect() const {
  EnsureCurrent();
  return _rect;
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0.0f};
  corners[1] = {r.xMin(), r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4 m = transform().localToWorldMatrix();
  for (Vector3& c : corners) c = MultiplyPoint(m, c);
}

void RectTransform::SetParent(GameObject* parent, bool worldPositionStays) {
  // Settles the layout under the old parent first, so that Relayout can take the anchored position
  // from the old reference point.
  EnsureCurrent();
  gameObject().SetParent(parent, worldPositionStays);
  Relayout(!worldPositionStays);
}

void RectTransform::ForceUpdateRectTransforms() {
  EnsureCurrent();
  Relayout(false);
}

}  // namespace engine
