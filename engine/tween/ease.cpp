/*
 * Defines the easing curves and the table that ties each Ease to its name and function.
 * GetEaseFunction() and ToString() index that table by enumerator value, while ParseEase()
 * searches it by name. The Half functions give only the first half of an InOut curve; Mirrored<>
 * turns them into the whole one, which needs them to reach 0.5 at m = 0.5.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

using detail::HalfCubic;
using detail::HalfQuad;
using detail::InCubic;
using detail::InQuad;
using detail::Mirrored;
using detail::OutCubic;
using detail::OutQuad;

float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float OutSine(float t) { return std::sin(t * kPi * 0.5f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) * 0.5f; }
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u * u;
}
// The factor makes the halves meet: 8 * 0.5^4 = 0.5.
float HalfQuart(float m) { return 8.0f * m * m * m * m; }
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u * u * u;
}
// Here 16 * 0.5^5 = 0.5.
float HalfQuint(float m) { return 16.0f * m * m * m * m * m; }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                  : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}
// fmax keeps the root's argument from going negative, and the result from becoming NaN, when t
// lies slightly outside [0, 1].
float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float HalfCirc(float m) { return (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * m * m))) * 0.5f; }
// Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
// At m = 0.5, u is 1 and the bracket is 1, which leaves the 0.5 that Mirrored<> needs.
float HalfBack(float m) {
  const float u = 2.0f * m;
  return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
}
// The decaying sine is not quite 0 at t = 0, hence the exact ends.
float InElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
}
float OutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Both halves share this sine. At t = 0.5 it is sin(-90 degrees) = -1, so either formula gives
  // 0.5 and the curve has no jump.
  const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                  : (std::pow(2.0f, -20.0f * t + 10.0f) * s) * 0.5f + 1.0f;
}
// Four parabolas of the same width factor. Each later one shifts t to its own lowest point and
// lifts it so that its ends touch 1: at t = 2 / d the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

// One row of the table. A new enumerator needs its row at the same position, or names and curves
// shift against each other.
struct EaseEntry {
  const char* name;
  EaseFunction fn;
};
// In enumerator order.
constexpr std::array<EaseEntry, kEaseCount> kEases{{
    {"Linear", Linear},
    {"InSine", InSine},
    {"OutSine", OutSine},
    {"InOutSine", InOutSine},
    {"InQuad", InQuad},
    {"OutQuad", OutQuad},
    {"InOutQuad", Mirrored<HalfQuad>},
    {"InCubic", InCubic},
    {"OutCubic", OutCubic},
    {"InOutCubic", Mirrored<HalfCubic>},
    {"InQuart", InQuart},
    {"OutQuart", OutQuart},
    {"InOutQuart", Mirrored<HalfQuart>},
    {"InQuint", InQuint},
    {"OutQuint", OutQuint},
    {"InOutQuint", Mirrored<HalfQuint>},
    {"InExpo", InExpo},
    {"OutExpo", OutExpo},
    {"InOutExpo", InOutExpo},
    {"InCirc", InCirc},
    {"OutCirc", OutCirc},
    {"InOutCirc", Mirrored<HalfCirc>},
    {"InBack", InBack},
    {"OutBack", OutBack},
    {"InOutBack", Mirrored<HalfBack>},
    {"InElastic", InElastic},
    {"OutElastic", OutElastic},
    {"InOutElastic", InOutElastic},
    {"InBounce", InBounce},
    {"OutBounce", OutBounce},
    {"InOutBounce", InOutBounce},
}};

}  // namespace

// A value outside the table gets OutQuad, so callers such as Evaluate() can call the result
// without a null check.
EaseFunction GetEaseFunction(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  return i < kEases.size() ? kEases[i].fn : kEases[static_cast<size_t>(Ease::OutQuad)].fn;
}

const char* ToString(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  return i < kEases.size() ? kEases[i].name : "";
}

// The match is exact and case-sensitive: "inoutquad" finds nothing.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kEases.size(); ++i)
    if (name == kEases[i].name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
