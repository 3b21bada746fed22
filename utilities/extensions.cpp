/*
 * Edits one coordinate of a transform by reading the whole vector, replacing one component and
 * writing the vector back through the transform's setter. The public setters only pick an axis and
 * forward to the helpers above them. The rest re-parents transforms, destroys children and merges
 * the bounds of a hierarchy through one template shared by renderers and colliders.
 */
#include "utilities/extensions.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/scene/collider.h"
#include "engine/scene/renderer.h"

namespace Orvane::Utility::GenericUtilities {
namespace {

using engine::Transform;
using engine::Vector3;

// Takes the vector by value, so the edit touches only a copy: (1, 2, 3) with axis 1 and value 5
// gives (1, 5, 3).
Vector3 With(Vector3 v, int axis, float value) {
  v[axis] = value;
  return v;
}

void SetPosition(Transform& t, int axis, float value) { t.SetPosition(With(t.position(), axis, value)); }
void SetLocalPosition(Transform& t, int axis, float value) {
  t.SetLocalPosition(With(t.localPosition(), axis, value));
}
void SetEuler(Transform& t, int axis, float value) { t.SetEulerAngles(With(t.eulerAngles(), axis, value)); }
void SetLocalEuler(Transform& t, int axis, float value) {
  t.SetLocalEulerAngles(With(t.localEulerAngles(), axis, value));
}
void SetLocalScale(Transform& t, int axis, float value) {
  t.SetLocalScale(With(t.localScale(), axis, value));
}

template <class T>
engine::Bounds CumulativeBounds(engine::GameObject& gameObject) {
  // Starts empty rather than as a zero box, which would pull the world origin into the union: a
  // single part spanning 10 to 12 on x would come out as 0 to 12.
  std::optional<engine::Bounds> total;
  for (const T* part : gameObject.GetComponentsInChildren<T>()) {
    if (total)
      total->Encapsulate(part->bounds());
    else
      total = part->bounds();
  }
  return total.value_or(engine::Bounds{});
}

}  // namespace

// Axis numbers follow the vector's component order: 0 is x, 1 is y, 2 is z. Each call reads the
// transform afresh, so setting two axes in a row keeps both changes.
void Extensions::SetPositionX(Transform& t, float x) { SetPosition(t, 0, x); }
void Extensions::SetPositionY(Transform& t, float y) { SetPosition(t, 1, y); }
void Extensions::SetPositionZ(Transform& t, float z) { SetPosition(t, 2, z); }
void Extensions::SetLocalPositionX(Transform& t, float x) { SetLocalPosition(t, 0, x); }
void Extensions::SetLocalPositionY(Transform& t, float y) { SetLocalPosition(t, 1, y); }
void Extensions::SetLocalPositionZ(Transform& t, float z) { SetLocalPosition(t, 2, z); }
void Extensions::SetEulerAnglesX(Transform& t, float x) { SetEuler(t, 0, x); }
void Extensions::SetEulerAnglesY(Transform& t, float y) { SetEuler(t, 1, y); }
void Extensions::SetEulerAnglesZ(Transform& t, float z) { SetEuler(t, 2, z); }
void Extensions::SetLocalEulerAnglesX(Transform& t, float x) { SetLocalEuler(t, 0, x); }
void Extensions::SetLocalEulerAnglesY(Transform& t, float y) { SetLocalEuler(t, 1, y); }
void Extensions::SetLocalEulerAnglesZ(Transform& t, float z) { SetLocalEuler(t, 2, z); }
void Extensions::SetLocalScaleX(Transform& t, float x) { SetLocalScale(t, 0, x); }
void Extensions::SetLocalScaleY(Transform& t, float y) { SetLocalScale(t, 1, y); }
void Extensions::SetLocalScaleZ(Transform& t, float z) { SetLocalScale(t, 2, z); }

void Extensions::SetParentAndResetTransform(Transform& transform, Transform* parent) {
  // Must come before the resets: keeping the world pose makes SetParent work out new local values,
  // which would overwrite an identity set earlier. The transform ends up exactly on its parent.
  transform.SetParent(parent, true);
  transform.SetLocalPosition(Vector3(0.0f));
  transform.SetLocalRotation(engine::Quaternions::identity);
  transform.SetLocalScale(Vector3(1.0f));
}

void Extensions::DestroyAllChildren(Transform& transform) {
  // Destruction waits for the end of the frame, so the children stay in place while we walk.
  for (int i = 0; i < transform.childCount(); ++i) engine::Destroy(&transform.GetChild(i)->gameObject());
}

engine::Bounds Extensions::CalculateCumulativeBoundsByRenderer(engine::GameObject& gameObject) {
  return CumulativeBounds<engine::Renderer>(gameObject);
}

engine::Bounds Extensions::CalculateCumulativeBoundsByCollider(engine::GameObject& gameObject) {
  return CumulativeBounds<engine::Collider>(gameObject);
}

}  // namespace Orvane::Utility::GenericUtilities
