#pragma once
// Operations on scene transforms and objects (one coordinate at a time, re-parenting with a reset,
// destroying the children, bounds of a whole hierarchy), in-place shuffles through the engine's
// seeded generator, and copies of one row or column of a two-dimensional array.
#include <cstdint>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/bounds.h"
#include "utilities/array2d.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Orvane::Utility::GenericUtilities {

class Extensions {
 public:
  // Replace one component, keeping the other two: world and local position, world and local
  // Euler angles (degrees), local scale.
  static void SetPositionX(engine::Transform& transform, float x);
  static void SetPositionY(engine::Transform& transform, float y);
  static void SetPositionZ(engine::Transform& transform, float z);
  static void SetLocalPositionX(engine::Transform& transform, float x);
  static void SetLocalPositionY(engine::Transform& transform, float y);
  static void SetLocalPositionZ(engine::Transform& transform, float z);
  static void SetEulerAnglesX(engine::Transform& transform, float x);
  static void SetEulerAnglesY(engine::Transform& transform, float y);
  static void SetEulerAnglesZ(engine::Transform& transform, float z);
  static void SetLocalEulerAnglesX(engine::Transform& transform, float x);
  static void SetLocalEulerAnglesY(engine::Transform& transform, float y);
  static void SetLocalEulerAnglesZ(engine::Transform& transform, float z);
  static void SetLocalScaleX(engine::Transform& transform, float x);
  static void SetLocalScaleY(engine::Transform& transform, float y);
  static void SetLocalScaleZ(engine::Transform& transform, float z);

  // Makes transform a child of parent (null: the scene root), keeping its world pose during the
  // move, then resets its local position, rotation and scale.
  static void SetParentAndResetTransform(engine::Transform& transform, engine::Transform* parent);
  // Destroys every child's object at the end of the frame.
  static void DestroyAllChildren(engine::Transform& transform);
  // The union of the world bounds of every renderer (collider) on the object and its active
  // children; centre and size zero when there is none.
  static engine::Bounds CalculateCumulativeBoundsByRenderer(engine::GameObject& gameObject);
  static engine::Bounds CalculateCumulativeBoundsByCollider(engine::GameObject& gameObject);

  // Fisher-Yates from the end: while n > 1, j = random [0, n), n -= 1, swap items j and n.
  template <std::ranges::random_access_range R>
  requires std::ranges::sized_range<R>
  static void Shuffle(R&& list) {
    auto first = std::ranges::begin(list);
    auto n = static_cast<int32_t>(std::ranges::size(list));
    while (n > 1) {
      const int32_t j = engine::Random::Range(0, n);
      --n;
      using std::swap;
      swap(first[j], first[n]);
    }
  }

  // A copy of one row (columns long) or column (rows long); an index outside the array logs an
  // error and gives an empty copy.
  template <class T>
  static std::vector<T> GetRowCopy(const Array2D<T>& array, int32_t row) {
    std::vector<T> out;
    if (row < 0 || row >= array.GetLength(0)) {
      engine::Log::Error("Extensions.GetRowCopy(): row {} is outside the {} rows", row, array.GetLength(0));
      return out;
    }
    out.reserve(static_cast<size_t>(array.GetLength(1)));
    for (int32_t i = 0; i < array.GetLength(1); ++i) out.push_back(array(row, i));
    return out;
  }
  template <class T>
  static std::vector<T> GetColumnCopy(const Array2D<T>& array, int32_t column) {
    std::vector<T> out;
    if (column < 0 || column >= array.GetLength(1)) {
      engine::Log::Error("Extensions.GetColumnCopy(): column {} is outside the {} columns", column,
                         array.GetLength(1));
      return out;
    }
    out.reserve(static_cast<size_t>(array.GetLength(0)));
    for (int32_t i = 0; i < array.GetLength(0); ++i) out.push_back(array(i, column));
    return out;
  }
};

}  // namespace Orvane::Utility::GenericUtilities
