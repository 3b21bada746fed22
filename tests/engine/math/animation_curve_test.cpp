/*
 * Compares AnimationCurve with values worked out independently: a reference Hermite formula for
 * the segments, and hand-computed numbers for the factories, the stepped tangents and the times
 * outside the keys. The later tests build curves key by key or from JSON and look at the stored
 * keys, because evaluation relies on their time order. Malformed JSON must end in an exception,
 * not in a curve with guessed values.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Cubic Hermite between two keys, written out from the basis functions.
float HermiteRef(const Keyframe& a, const Keyframe& b, float t) {
  // Tangents are slopes per unit of time, so the tangent terms below are scaled by dt, while s
  // runs from 0 at a to 1 at b. Keys at the same time would divide by zero.
  const double dt = b.time - a.time, s = (t - a.time) / dt;
  return static_cast<float>((2 * s * s * s - 3 * s * s + 1) * a.value +
                            (s * s * s - 2 * s * s + s) * dt * a.outTangent +
                            (-2 * s * s * s + 3 * s * s) * b.value + (s * s * s - s * s) * dt * b.inTangent);
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsThroughEveryKey) {
  // Key fields are time, value, in tangent and out tangent. The keys are given out of order, so
  // the index-based checks below hold only after sorting.
  const AnimationCurve curve(
      {{2.0f, 1.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f, 3.0f}, {3.0f, -1.0f, -4.0f, 0.0f}});
  ASSERT_EQ(curve.keys().front().time, 0.0f) << "keys are sorted";
  for (const Keyframe& k : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(k.time), k.value);
  const auto& k = curve.keys();
  for (float t : {0.3f, 1.0f, 1.7f}) EXPECT_NEAR(curve.Evaluate(t), HermiteRef(k[0], k[1], t), 1e-6) << t;
  for (float t : {2.25f, 2.9f}) EXPECT_NEAR(curve.Evaluate(t), HermiteRef(k[1], k[2], t), 1e-6) << t;
}

TEST(AnimationCurve, LinearAndEaseInOutFactories) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 2.0f, 4.0f, 10.0f);
  // Two units of value per unit of time: 2 + 1 * (10 - 2) / 4 = 4.
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 4.0f);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6);  // smoothstep
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  // Put into the Hermite formula, an infinite slope would give infinity or NaN, so such a segment
  // has to be held flat. The new value counts from the key's own time on.
  const AnimationCurve steps({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}});
  EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(steps.Evaluate(1.0f), 5.0f);
}

struct WrapCase {
  const char* name;
  CurveWrapMode pre, post;
  float time, value;
};

TEST(AnimationCurve, WrapModesDecideOutsideTheKeyedRange) {
  // A line from (1, 0) to (3, 2): the value inside is time - 1.
  const WrapCase cases[] = {
      {"clamp before", CurveWrapMode::Clamp, CurveWrapMode::Clamp, -5.0f, 0.0f},
      {"clamp after", CurveWrapMode::Clamp, CurveWrapMode::Clamp, 7.0f, 2.0f},
      {"loop after", CurveWrapMode::Clamp, CurveWrapMode::Loop, 3.5f, 0.5f},
      {"loop before", CurveWrapMode::Loop, CurveWrapMode::Clamp, 0.5f, 1.5f},
      {"ping-pong after, coming back", CurveWrapMode::Clamp, CurveWrapMode::PingPong, 3.5f, 1.5f},
      {"ping-pong after, going again", CurveWrapMode::Clamp, CurveWrapMode::PingPong, 5.5f, 0.5f},
      {"ping-pong before", CurveWrapMode::PingPong, CurveWrapMode::Clamp, 0.5f, 0.5f},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The range is 2 long. Looping takes 3.5 back to 1.5, value 0.5; ping-pong mirrors 3.5 at 3 to
    // 2.5, value 1.5, and repeats after 4, so 5.5 also lands on 1.5.
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5);
  }
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstant) {
  EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
  AnimationCurve one;
  one.AddKey({2.0f, 7.0f});
  one.postWrapMode = CurveWrapMode::Loop;
  // With one key the range has zero length, so wrapping by it must be avoided even in Loop mode.
  for (float t : {-1.0f, 2.0f, 9.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesATimeTaken) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey({1.0f, 1.0f}), 0);
  EXPECT_EQ(curve.AddKey({0.0f, 0.0f}), 0);
  // A key at a taken time replaces the old one and returns its index; the length stays 2.
  EXPECT_EQ(curve.AddKey({1.0f, 9.0f}), 1);
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys()[1].value, 9.0f);
  // Index 5 is out of range and is ignored; only the next call shortens the curve.
  curve.RemoveKey(5);
  curve.RemoveKey(0);
  EXPECT_EQ(curve.length(), 1);
}

TEST(AnimationCurve, JsonFormRoundTripsAndFillsDefaults) {
  AnimationCurve curve({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 2.0f, 0.5f, 0.0f}});
  curve.postWrapMode = CurveWrapMode::PingPong;
  const nlohmann::json j = curve;
  EXPECT_EQ(j.at("postWrapMode"), "PingPong");
  EXPECT_EQ(j.get<AnimationCurve>(), curve);

  const auto authored =
      nlohmann::json::parse(R"({"keys": [{"time": 1, "value": 3}, {"time": 0, "value": 1}]})");
  const AnimationCurve read = authored.get<AnimationCurve>();
  ASSERT_EQ(read.length(), 2);
  // Sorted on reading, and the tangents left out become 0.
  EXPECT_EQ(read.keys()[0], (Keyframe{0.0f, 1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(read.preWrapMode, CurveWrapMode::Clamp);
}

TEST(AnimationCurve, MalformedJsonIsRefused) {
  const char* bad[] = {
      R"({"keys": [{"time": 0}]})",
      R"({"keys": [{"time": "zero", "value": 1}]})",
      R"({"keys": [], "postWrapMode": "Bounce"})",
      R"({"points": []})",
      R"({"keys": [{"time": 0, "value": 1e300}]})",  // beyond float range
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_ANY_THROW(nlohmann::json::parse(text).get<AnimationCurve>());
  }
}

}  // namespace
}  // namespace engine
