#pragma once
// The layout of a UI object inside its parent's rectangle: anchors, pivot, anchored position
// and size delta. The object's Transform stays the one truth for its position: the anchored
// position is the local position seen from the anchor reference point, so a tween of the local
// position and a write of the anchored position agree. When the parent's rectangle changes, the
// children keep their anchored positions and stretch with their anchors.
//
// A new rect transform starts at anchored position (0, 0). Re-parent through SetParent to keep
// the anchored position; a plain GameObject::SetParent is noticed on the next query and keeps
// whatever local position the Transform was given.
#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

// Components told when the rectangle of their object changed size or pivot (graphics rebuild).
class RectDimensionsListener {
 public:
  virtual ~RectDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform : public Behaviour {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v);
  // Normalised point of the rectangle the object is placed and rotated about.
  Vector2 pivot() const { return _pivot; }
  void SetPivot(Vector2 v);
  // Size added to the span between the anchors.
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v);
  // The pivot's position relative to the anchor reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);
  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Sets the size along an axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space: its origin is the pivot.
  Rect rect() const;
  // Corners of rect in local or world space: lower-left, upper-left, upper-right, lower-right.
  void GetLocalCorners(Vector3 (&corners)[4]) const;
  void GetWorldCorners(Vector3 (&corners)[4]) const;
  // The rect transform of the parent object, or null.
  RectTransform* parentRect() const;

  // Moves the object under parent (null: scene root). With worldPositionStays false the
  // anchored position is kept, else the world position.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Re-derives the layout after changes made behind the rect's back.
  void ForceUpdateRectTransforms();

 protected:
  void Awake() override { EnsureCurrent(); }

 private:
  void EnsureCurrent() const;
  // Recomputes the rect and the anchor reference; with keepAnchored the local position moves
  // with the reference point. Tells listeners and children when the rect changed.
  void Relayout(bool keepAnchored);
  void Changed() { Relayout(true); }

  Vector2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f}, _sizeDelta{100.0f};
  mutable Vector2 _anchorRef{0.0f};
  mutable Rect _rect{};
  mutable ObjectHandle _parentSeen;
  mutable bool _initialised = false;
};

}  // namespace engine
