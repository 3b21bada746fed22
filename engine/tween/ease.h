#pragma once
// The standard eases: progress t in [0, 1] -> eased progress (1 at t = 1; Back and Elastic
// overshoot). Names are the enumerators' ("InOutQuad"). The InOut polynomial eases select their
// half without a data-dependent branch, so tweens in random phases cost the same as in phase.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : unsigned char {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

using EaseFunction = float (*)(float t);

EaseFunction GetEaseFunction(Ease ease);

namespace detail {

// The polynomial eases, inline so a tween step evaluates them without a call.
inline float InQuad(float t) { return t * t; }
inline float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
inline float HalfQuad(float m) { return 2.0f * m * m; }
inline float InCubic(float t) { return t * t * t; }
inline float OutCubic(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}
inline float HalfCubic(float m) { return 4.0f * m * m * m; }
// An InOut ease from its first half f(m), m = min(t, 1 - t) in [0, 0.5], mirrored in the second
// half by arithmetic: no branch to mispredict.
template <float (*FirstHalf)(float)>
float Mirrored(float t) {
  const float v = FirstHalf(t < 1.0f - t ? t : 1.0f - t);
  return v + static_cast<float>(t >= 0.5f) * (1.0f - 2.0f * v);
}

}  // namespace detail

// The eased progress; the common eases are computed inline, the others through their function.
inline float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return detail::InQuad(t);
    case Ease::OutQuad: return detail::OutQuad(t);
    case Ease::InOutQuad: return detail::Mirrored<detail::HalfQuad>(t);
    case Ease::InCubic: return detail::InCubic(t);
    case Ease::OutCubic: return detail::OutCubic(t);
    case Ease::InOutCubic: return detail::Mirrored<detail::HalfCubic>(t);
    default: return GetEaseFunction(ease)(t);
  }
}
const char* ToString(Ease ease);
// The ease of that exact name, or nothing.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
