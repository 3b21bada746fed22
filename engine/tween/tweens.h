#pragma once
// Making and killing tweens in the current world, with the shortcuts for transforms.
//
// A value tween reads its start value when it starts (after its delay) and moves to the end
// value over the duration with its ease. Shortcuts are bound value tweens: their target is the
// object, they die with it and never touch it once it is gone. A new shortcut for another type
// is a bound To() of a few lines, for example in the UI layer:
//
//   inline Tween FadeAlpha(CanvasGroup& group, float to, float duration) {
//     return Tweens::To(&group, [](CanvasGroup& g) { return g.alpha(); },
//                       [](CanvasGroup& g, float a) { g.SetAlpha(a); }, to, duration);
//   }
//   inline Tween FadeColorAlpha(Graphic& graphic, float to, float duration) {
//     return Tweens::To(&graphic, [](Graphic& g) { return g.color().a; },
//                       [](Graphic& g, float a) { g.SetColor(g.color().WithAlpha(a)); }, to, duration);
//   }
//
// Getter, setter and the values are stored inside the tween (up to 88 bytes; no allocation).
#include <functional>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_value.h"

namespace engine {

class GameObject;
class Transform;

enum class RotateMode : uint8_t {
  Shortest,  // as rotations: the shortest way round
  Euler,     // the Euler angles component-wise, no wrap: 0 -> 370 turns more than a full turn
};

namespace detail {

struct MixValues {
  template <class T>
  T operator()(const T& from, const T& to, float k) const {
    return TweenValue<T>::Mix(from, to, k);
  }
};

// Getter and setter with no object; the caller keeps what they capture alive.
template <class T, class Get, class Set>
struct FreePlug {
  Get get;
  Set set;
  T to;
  T from{};

  static void Apply(TweenCore& c, float k) {
    auto& p = c.Plug<FreePlug>();
    p.set(TweenValue<T>::Mix(p.from, p.to, k));
  }
  static void Start(TweenCore& c) {
    auto& p = c.Plug<FreePlug>();
    p.from = static_cast<T>(p.get());
  }
  static void Destroy(TweenCore& c) { c.Plug<FreePlug>().~FreePlug(); }
  static constexpr TweenPlugOps kOps{&Apply, &TweenEngine::StepRun<FreePlug>, &Start, &Destroy};
};

// Bound to an engine object by handle: getter and setter get the live object, a dead one is
// never touched. End is a T, or (Obj&, const T& from) -> T evaluated when the tween starts.
template <class Obj, class T, class Get, class Set, class End, class Mix>
struct BoundPlug {
  ObjectHandle target;
  Get get;
  Set set;
  End end;
  Mix mix;
  T from{};
  T to{};

  Obj* Resolve() const { return static_cast<Obj*>(Object::Resolve(target)); }
  static void Apply(TweenCore& c, float k) {
    auto& p = c.Plug<BoundPlug>();
    if (Obj* o = p.Resolve()) p.set(*o, p.mix(p.from, p.to, k));
  }
  static void Start(TweenCore& c) {
    auto& p = c.Plug<BoundPlug>();
    Obj* o = p.Resolve();
    if (o == nullptr) return;
    p.from = static_cast<T>(p.get(*o));
    if constexpr (std::is_invocable_v<End&, Obj&, const T&>)
      p.to = p.end(*o, p.from);
    else
      p.to = p.end;
  }
  static void Destroy(TweenCore& c) { c.Plug<BoundPlug>().~BoundPlug(); }
  static constexpr TweenPlugOps kOps{&Apply, &TweenEngine::StepRun<BoundPlug>, &Start, &Destroy};
};

// Displacement of a punch at progress p in [0, 1], as a factor of the punch (see PunchRotation).
float PunchCurve(float p, int vibrato, float elasticity);

struct MixPunch {
  float vibrato;
  float elasticity;
  Vector3 operator()(const Vector3& from, const Vector3& punch, float k) const {
    return from + punch * PunchCurve(k, static_cast<int>(vibrato), elasticity);
  }
};

}  // namespace detail

class Tweens {
 public:
  // A value tween through getter () -> T and setter (T). Both must stay valid while it runs:
  // give it a target (SetTarget) that owns what they capture, so it dies with it.
  template <class T, class Get, class Set>
  static Tween To(Get get, Set set, T to, float duration) {
    TweenEngine* e = TweenEngine::Current();
    if (e == nullptr) return {};
    return e->Create<detail::FreePlug<T, Get, Set>>(duration, std::move(get), std::move(set), to);
  }
  // A value tween bound to object: getter (Obj&) -> T, setter (Obj&, T). Its target is object.
  template <class Obj, class T, class Get, class Set>
  static Tween To(Obj* object, Get get, Set set, T to, float duration) {
    return Bound<Obj, T>(object, std::move(get), std::move(set), to, detail::MixValues{}, duration);
  }
  // The general bound form: end may be a T or (Obj&, const T& from) -> T, read at the start;
  // mix (from, to, k) -> T is the value at eased progress k.
  template <class Obj, class T, class Get, class Set, class End, class Mix>
  static Tween Bound(Obj* object, Get get, Set set, End end, Mix mix, float duration) {
    static_assert(std::is_base_of_v<Object, Obj>, "a bound tween's object is an engine object");
    TweenEngine* e = TweenEngine::Current();
    if (e == nullptr || object == nullptr) return {};
    const ObjectHandle h = static_cast<const Object*>(object)->handle();
    Tween t = e->Create<detail::BoundPlug<Obj, T, Get, Set, End, Mix>>(
        duration, h, std::move(get), std::move(set), std::move(end), std::move(mix));
    e->SetTarget(t, h);
    return t;
  }

  // Calls callback after delay seconds, on real time unless realTime is false. Kill the handle
  // to cancel a call that has not fired; the handle is safe to use after it fired.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool realTime = true);
  static Sequence NewSequence();

  // Kills every tween whose target is the object (for a transform: its scene object). They do
  // not complete unless asked. Returns how many died.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Transform& target, bool complete = false);
  static int KillAll(bool complete = false);

  // The ease new tweens get; OutQuad unless changed.
  static Ease DefaultEase();
  static void SetDefaultEase(Ease ease);

  // Transform shortcuts. World position, whole or per axis (the other axes are left as they are
  // at each step), and the same for the local position.
  static Tween Move(Transform& t, Vector3 to, float duration);
  static Tween MoveX(Transform& t, float to, float duration);
  static Tween MoveY(Transform& t, float to, float duration);
  static Tween MoveZ(Transform& t, float to, float duration);
  static Tween MoveLocal(Transform& t, Vector3 to, float duration);
  static Tween MoveLocalX(Transform& t, float to, float duration);
  static Tween MoveLocalY(Transform& t, float to, float duration);
  static Tween MoveLocalZ(Transform& t, float to, float duration);
  // World rotation to Euler angles (degrees); RotateMode::Euler mixes the angles as numbers.
  static Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);
  static Tween Rotate(Transform& t, Quaternion to, float duration);
  // Local rotation; with RotateMode::Euler it mixes localEulerAngles() component-wise, so
  // (0, 178, 0) -> (0, 1, 0) turns back through 90, not through 180.
  static Tween RotateLocal(Transform& t, Vector3 euler, float duration,
                           RotateMode mode = RotateMode::Shortest);
  // Turns forward towards point (the direction is taken when the tween starts).
  static Tween LookAt(Transform& t, Vector3 point, float duration, Vector3 up = Vectors::up);
  // Local scale.
  static Tween Scale(Transform& t, Vector3 to, float duration);
  static Tween Scale(Transform& t, float to, float duration);
  // Punches the local Euler angles by punch degrees and springs back to the start. At linear
  // progress p in [0, 1] the angles are start + punch * (1 - p) * w(p), where
  //   w(p) = sin(2 pi n p),  n = max(vibrato, 0.5) oscillations over the duration,
  // and the half-waves on the far side of the start (w < 0) are scaled by elasticity in
  // [0, 1]: 0 never swings past the start, 1 swings as far back as forward. The curve is 0 at
  // both ends, so the tween ends exactly at the start angles. The ease is Linear by default.
  static Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
};

}  // namespace engine
