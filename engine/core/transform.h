#pragma once
// Position, rotation and scale of a scene object relative to its parent. The hierarchy itself
// lives in GameObject; these are views of it in transform terms.
#include <string>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}

  GameObject& gameObject() const { return *_owner; }
  Transform* parent() const;
  // Keeps the world pose by default, like GameObject::SetParent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // The descendant at a "a/b/c" path of child names, or null.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; }
  // The local Euler angles last set (so a tween of 0 -> 370 reads back 370), else derived.
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const;  // rotation only
  Vector3 InverseTransformDirection(Vector3 d) const;
  Vector3 TransformVector(Vector3 v) const;  // rotation and scale

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  // Turns forward towards the target point.
  void LookAt(Vector3 target, Vector3 worldUp = Vectors::up);

 private:
  GameObject* _owner;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _localScale{1.0f};
  Vector3 _eulerHint{0.0f};
  bool _hasEulerHint = false;
};

}  // namespace engine
