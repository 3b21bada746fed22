/*
 * Derives world poses from local values by walking up the parent chain on each call. No world
 * value is cached, so a change to a parent shows in its descendants at once, and the cost of a
 * read grows with depth. World setters convert their argument into the parent's space and store
 * just the local result. Hierarchy calls go to the owning GameObject.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = _owner->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  _owner->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return _owner->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = _owner->GetChild(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  GameObject* c = _owner->Find(path);
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return _owner->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { _owner->SetSiblingIndex(index); }

// Drops the Euler hint, which would no longer match the quaternion. World rotation setters, Rotate
// and LookAt end up here too.
void Transform::SetLocalRotation(Quaternion q) {
  _localRotation = q;
  _hasEulerHint = false;
}

Vector3 Transform::localEulerAngles() const {
  return _hasEulerHint ? _eulerHint : EulerAngles(_localRotation);
}

// The quaternion cannot tell 370 degrees from 10, so the angles are kept beside it for reading
// back.
void Transform::SetLocalEulerAngles(Vector3 degrees) {
  _localRotation = Euler(degrees);
  _eulerHint = degrees;
  _hasEulerHint = true;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? MultiplyPoint(p->localToWorldMatrix(), _localPosition) : _localPosition;
}

// Needs a parent matrix that can be inverted, so no zero scale further up.
void Transform::SetPosition(Vector3 pos) {
  const Transform* p = parent();
  _localPosition = p ? MultiplyPoint(p->worldToLocalMatrix(), pos) : pos;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
  const Transform* p = parent();
  // World is parent * local, so local is inverse(parent) * world; normalizing removes rounding
  // drift.
  SetLocalRotation(p ? glm::normalize(Inverse(p->rotation()) * q) : q);
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }

// Multiplies scales per axis and ignores rotation: 2 under 3 gives 6. Under a rotated, unevenly
// scaled parent this is an approximation.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vectors::forward; }
Vector3 Transform::right() const { return rotation() * Vectors::right; }
Vector3 Transform::up() const { return rotation() * Vectors::up; }

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = TRS(_localPosition, _localRotation, _localScale);
  const Transform* p = parent();
  // The local matrix applies first, then the parent's.
  return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 p) const { return MultiplyPoint(localToWorldMatrix(), p); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return MultiplyPoint(worldToLocalMatrix(), p); }
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(Vector3 v) const { return MultiplyVector(localToWorldMatrix(), v); }

void Transform::Translate(Vector3 delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // Scale is left out, so a Self delta of (0, 0, 1) moves one world unit along forward.
    SetPosition(position() + TransformDirection(delta));
  }
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  const Quaternion q = Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(glm::normalize(_localRotation * q));
  } else {
    SetRotation(glm::normalize(q * rotation()));
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(glm::normalize(_localRotation * AngleAxis(degrees, axis)));
  } else {
    SetRotation(glm::normalize(AngleAxis(degrees, axis) * rotation()));
  }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  const Vector3 dir = target - position();
  // A target this close gives no usable direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

}  // namespace engine
