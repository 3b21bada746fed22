#pragma once
// How a tween mixes values of a type. k is the eased progress: it leaves [0, 1] for eases that
// overshoot and, with incremental loops, counts the loops done (k = 2.3 is the third loop), so
// Mix must extrapolate. Specialise TweenValue<T> to tween a type of your own.
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
struct TweenValue {
  static T Mix(const T& from, const T& to, float k) { return from + (to - from) * k; }
};

template <>
struct TweenValue<Color> {
  static Color Mix(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
  }
};

// Rotations turn the shortest way; for angles beyond it, tween Euler angles instead.
template <>
struct TweenValue<Quaternion> {
  static Quaternion Mix(const Quaternion& a, const Quaternion& b, float k) { return SlerpUnclamped(a, b, k); }
};

}  // namespace engine
