/*
 * Turns authored JSON into an AnimationCurve. ReadAnimationCurve reads the keys one at a time
 * through ReadKey, builds a complete curve on the side and moves it into out at the end, so out is
 * never half changed.
 */
#include "engine/data/animation_curve_reader.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr FloatRange kKeyRange{-1e6, 1e6};

constexpr std::pair<const char*, CurveWrapMode> kWrapModes[] = {
    {"Clamp", CurveWrapMode::Clamp}, {"Loop", CurveWrapMode::Loop}, {"PingPong", CurveWrapMode::PingPong}};

bool ReadKey(const JsonReader& entry, Keyframe& key) {
  if (entry.IsObject()) {
    if (entry.Field("time").IsMissing() || entry.Field("value").IsMissing()) {
      entry.Error("a key needs a time and a value");
      return false;
    }
    // The chain stops at the first field that fails. An absent tangent counts as read and leaves
    // the Keyframe's own value.
    return entry.Read("time", key.time, kKeyRange) && entry.Read("value", key.value, kKeyRange) &&
           (entry.Field("inTangent").IsMissing() || entry.Read("inTangent", key.inTangent)) &&
           (entry.Field("outTangent").IsMissing() || entry.Read("outTangent", key.outTangent));
  }
  if (!entry.IsArray()) {
    entry.Error("a key must be [time, value(, inTangent, outTangent)] or an object");
    return false;
  }
  // A fifth number is reported but does not cost the key: [0, 1, 2, 3, 9] logs an error and still
  // gives time 0, value 1 and tangents 2 and 3.
  const auto elements = entry.Elements(4);
  if (elements.size() < 2) {
    entry.Error("a key needs a time and a value");
    return false;
  }
  // Both tables follow the order of the list, so element i goes to fields[i] within ranges[i].
  float* fields[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
  const FloatRange ranges[] = {kKeyRange, kKeyRange, JsonRange::kFinite, JsonRange::kFinite};
  for (size_t i = 0; i < elements.size(); ++i)
    if (!elements[i].Get(*fields[i], ranges[i])) return false;
  return true;
}

}  // namespace

bool ReadAnimationCurve(const JsonReader& reader, AnimationCurve& out) {
  if (reader.IsMissing()) return false;
  if (!reader.IsObject()) {
    reader.Error("a curve must be an object with \"keys\"");
    return false;
  }
  std::vector<Keyframe> keys;
  // With "keys" absent there are no entries, and out still becomes a curve built from an empty
  // list.
  for (const JsonReader& entry : reader.Field("keys").Elements(kMaxCurveKeys)) {
    Keyframe key;
    if (ReadKey(entry, key)) keys.push_back(key);
  }
  AnimationCurve curve(std::move(keys));
  reader.ReadEnum("preWrapMode", curve.preWrapMode, kWrapModes);
  reader.ReadEnum("postWrapMode", curve.postWrapMode, kWrapModes);
  out = std::move(curve);
  return true;
}

}  // namespace engine
