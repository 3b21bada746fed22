/*
 * Compares the engine's easing functions with reference formulas worked out separately in double
 * precision. A table pairs each ease name with its formula; the main test turns the name into an
 * Ease with ParseEase, turns it back with ToString, then compares Evaluate with the formula at
 * five points. Two smaller tests check the mirror symmetry of some in-out eases and the strictness
 * of name parsing. The tests share nothing but the constant table, so they can run in any order.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr double kPiD = 3.14159265358979323846;

// Four parabola arcs, the later ones lifted so that neighbours meet. Since 2.75 squared is 7.5625,
// the first arc reaches 1 at t = 1 / 2.75, and the second gives 0.25 + 0.75 = 1 there too. At t =
// 1 the last arc gives 0.015625 + 0.984375 = 1.
double OutBounceRef(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * std::pow(t - 1.5 / d, 2) + 0.75;
  if (t < 2.5 / d) return n * std::pow(t - 2.25 / d, 2) + 0.9375;
  return n * std::pow(t - 2.625 / d, 2) + 0.984375;
}

// The closed forms, written out separately in double precision.
struct EaseCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  double (*f)(double);
};
const EaseCase kCases[] = {
    {"Linear", [](double t) { return t; }},
    {"InSine", [](double t) { return 1 - std::cos(t * kPiD / 2); }},
    {"OutSine", [](double t) { return std::sin(t * kPiD / 2); }},
    {"InOutSine", [](double t) { return -(std::cos(kPiD * t) - 1) / 2; }},
    {"InQuad", [](double t) { return t * t; }},
    {"OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {"InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {"InCubic", [](double t) { return t * t * t; }},
    {"OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {"InOutCubic", [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {"InQuart", [](double t) { return std::pow(t, 4); }},
    {"OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {"InOutQuart", [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {"InQuint", [](double t) { return std::pow(t, 5); }},
    {"OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
    {"InOutQuint", [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {"InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {"OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {"InOutExpo",
     [](double t) {
       // The ends are set apart because the power never reaches them: at t = 0 the third branch
       // would give 2^-10 / 2, about 0.0005, far outside the test's tolerance.
       return t == 0    ? 0
              : t == 1  ? 1
              : t < 0.5 ? std::pow(2, 20 * t - 10) / 2
                        : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {"InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {"OutCirc", [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
    {"InOutCirc",
     [](double t) {
       return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {"InBack", [](double t) { return 2.70158 * t * t * t - 1.70158 * t * t; }},
    {"OutBack", [](double t) { return 1 + 2.70158 * std::pow(t - 1, 3) + 1.70158 * std::pow(t - 1, 2); }},
    {"InOutBack",
     [](double t) {
       const double c = 1.70158 * 1.525;
       // Both halves give 0.5 at t = 0.5: the first is ((c + 1) - c) / 2, the second (-1 + 2) / 2.
       return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
     }},
    {"InElastic",
     [](double t) {
       return t == 0   ? 0
              : t == 1 ? 1
                       : -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPiD / 3));
     }},
    {"OutElastic",
     [](double t) {
       return t == 0 ? 0 : t == 1 ? 1 : std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPiD / 3)) + 1;
     }},
    {"InOutElastic",
     [](double t) {
       const double c = 2 * kPiD / 4.5;
       // Returning t itself serves both ends, as 0 maps to 0 and 1 to 1.
       if (t == 0 || t == 1) return t;
       return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                      : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
     }},
    {"InBounce", [](double t) { return 1 - OutBounceRef(1 - t); }},
    {"OutBounce", [](double t) { return OutBounceRef(t); }},
    {"InOutBounce",
     [](double t) {
       // Each half runs the bounce at double speed and half height. At t = 0.25 the reference at
       // 0.5 is 0.765625, so the result is (1 - 0.765625) / 2 = 0.1171875.
       return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2;
     }},
};

TEST(Ease, EveryStandardEaseMatchesItsClosedFormAtFivePoints) {
  // Rows are looked up by name, so their order is free, but a new ease that raises kEaseCount
  // needs a row here.
  ASSERT_EQ(std::size(kCases), static_cast<size_t>(kEaseCount)) << "every ease has a case";
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto ease = ParseEase(c.name);
    // Must be an ASSERT: the lines below dereference the optional.
    ASSERT_TRUE(ease.has_value());
    EXPECT_STREQ(ToString(*ease), c.name);
    // These values are exact in float and double alike, so the engine and the reference take the
    // same branch at 0, 0.5 and 1.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      SCOPED_TRACE(t);
      EXPECT_NEAR(Evaluate(*ease, t), c.f(t), 2e-6);
    }
  }
}

TEST(Ease, MirroredInOutEasesArePointSymmetricAboutTheMiddle) {
  for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutCirc,
                 Ease::InOutBack}) {
    SCOPED_TRACE(ToString(e));
    // Each sample lies below the middle and its partner above it, so one sum covers both halves:
    // InOutQuad at 0.3 gives 0.18 + 0.82. The pair 0.4999 and 0.5001 would show a jump where the
    // halves join.
    for (float t : {0.1f, 0.3f, 0.45f, 0.4999f})
      EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-5) << t;
  }
}

TEST(Ease, UnknownNamesDoNotParse) {
  // Matching is exact: a wrong letter case or a trailing space is enough to be refused.
  for (const char* name : {"", "linear", "InOutquad", "OutQuad "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseEase(name).has_value());
  }
}

}  // namespace
}  // namespace engine
