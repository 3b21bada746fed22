/*
 * Builds the transform shortcuts as value tweens bound to the transform's GameObject, and forwards
 * the world-wide calls to the engine TweenEngine::Current() returns. A shortcut picks a getter and
 * a setter on the GameObject and hands them, directly or through OnObject and OnAxis, to Bound(),
 * which stores them in the tween and sets its target. No position, rotation or scale is read at
 * that point: the getter runs when the tween starts, the setter at each step. Without a current
 * engine the calls do nothing and return an empty handle, 0 or OutQuad.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

using GO = GameObject;

// The target is the GameObject, not the Transform, so that Kill(const Transform&), which looks up
// the same object, finds these tweens.
template <class T, class Get, class Set>
Tween OnObject(Transform& t, Get get, Set set, T to, float duration) {
  return Tweens::To(&t.gameObject(), std::move(get), std::move(set), to, duration);
}

// One axis of a vector property: the other axes are read fresh at every step.
template <int Axis, class Get, class Set>
Tween OnAxis(Transform& t, Get get, Set set, float to, float duration) {
  return OnObject(
      t, [get](GO& g) { return get(g)[Axis]; },
      [get, set](GO& g, float v) {
        // Writing back a vector stored at the start would undo a MoveX and a MoveY running
        // together on one transform.
        Vector3 p = get(g);
        p[Axis] = v;
        set(g, p);
      },
      to, duration);
}

Vector3 WorldPosition(GO& g) { return g.transform().position(); }
void SetWorldPosition(GO& g, Vector3 p) { g.transform().SetPosition(p); }
Vector3 LocalPosition(GO& g) { return g.transform().localPosition(); }
void SetLocalPosition(GO& g, Vector3 p) { g.transform().SetLocalPosition(p); }

}  // namespace

namespace detail {

float PunchCurve(float p, int vibrato, float elasticity) {
  // Overshooting eases and incremental loops pass k outside [0, 1]; clamped, the curve rests at 0
  // there.
  p = Clamp01(p);
  // A vibrato of 0 or less gives n = 0.5: a single forward half-wave that never swings back.
  const float n = std::max(static_cast<float>(vibrato), 0.5f);
  float w = std::sin(2.0f * kPi * n * p);
  if (w < 0.0f) w *= Clamp01(elasticity);
  // The fade makes the result exactly 0 at p = 1, where the float sine may not be. With vibrato 1
  // and elasticity 0.5, p = 0.25 gives 0.75 * 1 = 0.75 and p = 0.75 gives 0.25 * -0.5 = -0.125.
  return (1.0f - p) * w;
}

}  // namespace detail

// Without an engine the callback is dropped and never called.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool realTime) {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->DelayedCall(delay, std::move(callback), realTime) : Tween{};
}

Sequence Tweens::NewSequence() {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->CreateSequence() : Sequence{};
}

int Tweens::Kill(const Object* target, bool complete) {
  TweenEngine* e = TweenEngine::Current();
  return e && target ? e->KillTarget(target->handle(), complete) : 0;
}

int Tweens::Kill(const Transform& target, bool complete) { return Kill(&target.gameObject(), complete); }

int Tweens::KillAll(bool complete) {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->KillAll(complete) : 0;
}

Ease Tweens::DefaultEase() {
  TweenEngine* e = TweenEngine::Current();
  return e ? e->DefaultEase() : Ease::OutQuad;
}

// Without an engine the ease is not remembered for a later one.
void Tweens::SetDefaultEase(Ease ease) {
  if (TweenEngine* e = TweenEngine::Current()) e->SetDefaultEase(ease);
}

Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
  return OnObject(t, &WorldPosition, &SetWorldPosition, to, duration);
}
Tween Tweens::MoveX(Transform& t, float to, float duration) {
  return OnAxis<0>(t, &WorldPosition, &SetWorldPosition, to, duration);
}
Tween Tweens::MoveY(Transform& t, float to, float duration) {
  return OnAxis<1>(t, &WorldPosition, &SetWorldPosition, to, duration);
}
Tween Tweens::MoveZ(Transform& t, float to, float duration) {
  return OnAxis<2>(t, &WorldPosition, &SetWorldPosition, to, duration);
}
Tween Tweens::MoveLocal(Transform& t, Vector3 to, float duration) {
  return OnObject(t, &LocalPosition, &SetLocalPosition, to, duration);
}
Tween Tweens::MoveLocalX(Transform& t, float to, float duration) {
  return OnAxis<0>(t, &LocalPosition, &SetLocalPosition, to, duration);
}
Tween Tweens::MoveLocalY(Transform& t, float to, float duration) {
  return OnAxis<1>(t, &LocalPosition, &SetLocalPosition, to, duration);
}
Tween Tweens::MoveLocalZ(Transform& t, float to, float duration) {
  return OnAxis<2>(t, &LocalPosition, &SetLocalPosition, to, duration);
}

// For a turn from 0 to 370 degrees, halfway progress is 185 in Euler mode but 5 in Shortest, where
// 370 is the same rotation as 10.
Tween Tweens::Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
  if (mode == RotateMode::Shortest) return Rotate(t, Euler(euler), duration);
  return OnObject(
      t, [](GO& g) { return g.transform().eulerAngles(); },
      [](GO& g, Vector3 e) { g.transform().SetEulerAngles(e); }, euler, duration);
}

Tween Tweens::Rotate(Transform& t, Quaternion to, float duration) {
  return OnObject(
      t, [](GO& g) { return g.transform().rotation(); },
      [](GO& g, Quaternion q) { g.transform().SetRotation(q); }, to, duration);
}

Tween Tweens::RotateLocal(Transform& t, Vector3 euler, float duration, RotateMode mode) {
  if (mode == RotateMode::Shortest)
    return OnObject(
        t, [](GO& g) { return g.transform().localRotation(); },
        [](GO& g, Quaternion q) { g.transform().SetLocalRotation(q); }, Euler(euler), duration);
  return OnObject(
      t, [](GO& g) { return g.transform().localEulerAngles(); },
      [](GO& g, Vector3 e) { g.transform().SetLocalEulerAngles(e); }, euler, duration);
}

Tween Tweens::LookAt(Transform& t, Vector3 point, float duration, Vector3 up) {
  // Being callable with (GO&, const Quaternion&) makes BoundPlug::Start evaluate this once, after
  // the delay, from the object's position then. Moving the object later does not change the end
  // rotation.
  auto facing = [point, up](GO& g, const Quaternion&) {
    return LookRotation(point - g.transform().position(), up);
  };
  return Bound<GO, Quaternion>(
      &t.gameObject(), [](GO& g) { return g.transform().rotation(); },
      [](GO& g, Quaternion q) { g.transform().SetRotation(q); }, facing, detail::MixValues{}, duration);
}

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
  return OnObject(
      t, [](GO& g) { return g.transform().localScale(); },
      [](GO& g, Vector3 s) { g.transform().SetLocalScale(s); }, to, duration);
}

Tween Tweens::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to), duration); }

Tween Tweens::PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  // The end value here is the punch itself, an offset that MixPunch scales and adds to the start
  // angles, so it needs Bound() with its own mix.
  Tween tween = Bound<GO, Vector3>(
      &t.gameObject(), [](GO& g) { return g.transform().localEulerAngles(); },
      [](GO& g, Vector3 e) { g.transform().SetLocalEulerAngles(e); }, punch,
      detail::MixPunch{static_cast<float>(vibrato), elasticity}, duration);
  // Replaces the engine's default ease so that k is plain time progress and the swings are evenly
  // spaced; OutQuad would be at k = 0.75 by half time, crowding them into the beginning.
  return tween.SetEase(Ease::Linear);
}

}  // namespace engine
