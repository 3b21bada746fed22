/*
 * Samples a piecewise cubic curve and converts it to and from JSON. Evaluate finds the segment by
 * binary search, so it relies on the keys being ordered by time: the constructor sorts them and
 * AddKey inserts at the matching place. A sample time first passes through WrapTime, which maps it
 * into the keyed range, and then Hermite blends the two keys around it. Reading JSON builds the
 * curve through the same sorting constructor.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Indexed by the numeric value of CurveWrapMode in both directions, so the order must match the
// enum. These spellings are also what the JSON holds.
constexpr const char* kWrapNames[] = {"Clamp", "Loop", "PingPong"};

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  const float dt = b.time - a.time;
  // Keys at the same time leave no width to divide by; the negated test also catches a NaN width.
  if (!(dt > 0.0f)) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt beside h10
  // and h11. At s = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125.
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

CurveWrapMode ReadWrap(const nlohmann::json& j, const char* field) {
  if (!j.contains(field)) return CurveWrapMode::Clamp;
  const std::string name = j.at(field).get<std::string>();
  if (auto mode = ParseCurveWrapMode(name)) return *mode;
  throw std::invalid_argument("AnimationCurve: unknown " + std::string(field) + " '" + name + "'");
}

// A key's number: a float, finite (a double beyond float range would be undefined as a float).
float KeyNumber(const nlohmann::json& j, const char* field, std::optional<float> fallback = std::nullopt) {
  if (fallback && !j.contains(field)) return *fallback;
  const double d = j.at(field).get<double>();
  // Negated so that NaN, which fails the comparison, is rejected too.
  if (!(std::fabs(d) <= FLT_MAX))
    throw std::invalid_argument("AnimationCurve: key field '" + std::string(field) + "' is out of range");
  return static_cast<float>(d);
}

}  // namespace

const char* ToString(CurveWrapMode mode) {
  const auto i = static_cast<size_t>(mode);
  return i < std::size(kWrapNames) ? kWrapNames[i] : "";
}

std::optional<CurveWrapMode> ParseCurveWrapMode(std::string_view name) {
  for (size_t i = 0; i < std::size(kWrapNames); ++i)
    if (name == kWrapNames[i]) return static_cast<CurveWrapMode>(i);
  return std::nullopt;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and Evaluate at that time uses the last
  // of them.
  std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(Keyframe key) {
  // Finds the first key not earlier than the new one: either the key to replace or the place that
  // keeps the order.
  auto it = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
  if (it != _keys.end() && it->time == key.time) {
    *it = key;
  } else {
    it = _keys.insert(it, key);
  }
  return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) _keys.erase(_keys.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
  // Needs at least one key; Evaluate returns before this for an empty curve.
  const float first = _keys.front().time, last = _keys.back().time;
  const float span = last - first;
  const bool before = time < first;
  if (!before && time <= last) return time;
  switch (before ? preWrapMode : postWrapMode) {
    // With keys from 1 to 3, time 3.5 loops to 1 + Repeat(2.5, 2) = 1.5, and ping-pong gives 1 +
    // PingPong(2.5, 2) = 2.5.
    case CurveWrapMode::Loop: return span > 0.0f ? first + Repeat(time - first, span) : first;
    case CurveWrapMode::PingPong: return span > 0.0f ? first + PingPong(time - first, span) : first;
    case CurveWrapMode::Clamp: break;
  }
  return before ? first : last;
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // Infinity and NaN have no place in a repeated range, so they give the first key's value
  // whatever the wrap mode.
  if (_keys.size() == 1 || !std::isfinite(time)) return _keys.front().value;
  time = WrapTime(time);
  // Picks the first key strictly later than time, so a time equal to a key starts that key's
  // segment. At the last key there is no later one and its value is returned.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == _keys.begin()) return next->value;
  if (next == _keys.end()) return _keys.back().value;
  return Hermite(*(next - 1), *next, time);
}

void to_json(nlohmann::json& j, const Keyframe& key) {
  j = nlohmann::json{
      {"time", key.time}, {"value", key.value}, {"inTangent", key.inTangent}, {"outTangent", key.outTangent}};
}

void from_json(const nlohmann::json& j, Keyframe& key) {
  key.time = KeyNumber(j, "time");
  key.value = KeyNumber(j, "value");
  key.inTangent = KeyNumber(j, "inTangent", 0.0f);
  key.outTangent = KeyNumber(j, "outTangent", 0.0f);
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
  j = nlohmann::json{{"keys", curve.keys()},
                     {"preWrapMode", ToString(curve.preWrapMode)},
                     {"postWrapMode", ToString(curve.postWrapMode)}};
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
  curve = AnimationCurve(j.at("keys").get<std::vector<Keyframe>>());
  curve.preWrapMode = ReadWrap(j, "preWrapMode");
  curve.postWrapMode = ReadWrap(j, "postWrapMode");
}

}  // namespace engine
