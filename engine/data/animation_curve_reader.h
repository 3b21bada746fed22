#pragma once
// An authored animation curve read through the checked JSON reader:
//   {"keys": [[time, value], [time, value, inTangent, outTangent], {"time": 0, "value": 1, ...}],
//    "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// A key is a list of two to four numbers or an object (absent tangents are 0). Times and values
// lie within +-1e6 and tangents are finite; a curve holds at most kMaxCurveKeys keys. A key that
// cannot be read is an error and left out; wrap modes are Clamp, Loop or PingPong.
#include <cstddef>

#include "engine/data/json_reader.h"
#include "engine/math/animation_curve.h"

namespace engine {

inline constexpr size_t kMaxCurveKeys = 256;

// Reads the curve at reader into out; returns true when out was set (it keeps its value when the
// curve is missing or is no object).
bool ReadAnimationCurve(const JsonReader& reader, AnimationCurve& out);

}  // namespace engine
