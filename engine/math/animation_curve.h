#pragma once
// A curve of keys (time, value, in and out tangents) evaluated with cubic Hermite segments.
// Before the first key and after the last, the wrap modes decide: clamp holds the end value,
// loop repeats the keyed range, ping-pong repeats it back and forth. An infinite tangent makes
// the segment a step (the earlier key's value holds until the next key). No key evaluates to 0.
//
// JSON form (nlohmann-json): {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1},
// ...], "preWrapMode": "Clamp", "postWrapMode": "Loop"}; absent tangents are 0, absent modes
// Clamp. Keys are sorted by time when read.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
  bool operator==(const Keyframe&) const = default;
};

enum class CurveWrapMode : unsigned char { Clamp, Loop, PingPong };

const char* ToString(CurveWrapMode mode);
std::optional<CurveWrapMode> ParseCurveWrapMode(std::string_view name);

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return _keys; }
  int length() const { return static_cast<int>(_keys.size()); }
  // Inserts a key in time order; a key at the same time is replaced. Returns its index.
  int AddKey(Keyframe key);
  void RemoveKey(int index);

  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

  bool operator==(const AnimationCurve&) const = default;

 private:
  float WrapTime(float time) const;
  std::vector<Keyframe> _keys;
};

// nlohmann-json conversions (found by argument-dependent lookup). Reading throws
// nlohmann::json::exception on a wrong type, and std::invalid_argument on an unknown wrap mode.
void to_json(nlohmann::json& j, const Keyframe& key);
void from_json(const nlohmann::json& j, Keyframe& key);
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

}  // namespace engine
