/*
 * Pins down the rotation conventions: angles in degrees, left-handed axes with y up, and products
 * that apply the right-hand factor first. Rotations are mostly compared by the vectors they turn,
 * since a quaternion and its negative are the same rotation. The last test covers the scalar
 * helpers, above all their edge cases.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Quaternion q = Euler(30, 40, 50);
  // Read from right to left: z turns first, then x, then y.
  const Quaternion manual =
      AngleAxis(40, Vectors::up) * AngleAxis(30, Vectors::right) * AngleAxis(50, Vectors::forward);
  ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3), 1e-5f);
  // Left-handed, y up: a quarter turn about y takes forward to right.
  ExpectNear(Euler(0, 90, 0) * Vectors::forward, Vectors::right, 1e-5f);
  ExpectNear(Euler(90, 0, 0) * Vectors::forward, Vectors::down, 1e-5f);
}

TEST(Quaternion, EulerRoundTrips) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // Angles come back within 0 to 360: -10 returns as 350, and 370 as 10.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},     {{-10, 0, 0}, {350, 0, 0}}, {{0, 370, 0}, {0, 10, 0}},
      {{45, 135, 270}, {45, 135, 270}}, {{89, 10, 0}, {89, 10, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    ExpectNear(EulerAngles(Euler(c.in)), c.out, 2e-2f);
  }
}

TEST(Quaternion, ProductTurnsStartFurtherAboutWorldAxes) {
  const Quaternion start = Euler(0, 90, 0);  // forward now points right
  const Quaternion turned = AngleAxis(90, Vectors::forward) * start;
  // A world-z turn after the y turn: right (start's forward) goes to up.
  ExpectNear(turned * Vectors::forward, Vectors::up, 1e-5f);
}

TEST(Quaternion, LookRotationAndSlerp) {
  ExpectNear(LookRotation(Vectors::right) * Vectors::forward, Vectors::right, 1e-5f);
  // A zero direction has no heading, so the result leaves forward where it is.
  ExpectNear(LookRotation({0, 0, 0}) * Vectors::forward, Vectors::forward, 1e-6f);
  const Quaternion half = Slerp(Quaternions::identity, Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(EulerAngles(half).y, 45.0f, 1e-3f);
  EXPECT_NEAR(Angle(Quaternions::identity, Euler(0, 90, 0)), 90.0f, 1e-2f);
}

TEST(Mathf, HelpersMatchTheEngineConventions) {
  // The sum rounds to the float right after 1, one epsilon away.
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Approximately(0.0f, 5e-7f));  // 8 epsilons near zero
  // Halves go to the even neighbour: 2.5 to 2, but 3.5 to 4.
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(-2.5f), -2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  // Repeat wraps negatives upwards, -1 + 3 = 2; PingPong comes back from the end, 3 - (4 - 3) = 2.
  EXPECT_FLOAT_EQ(Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(PingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Sign(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Clamp(5.0f, 3.0f, 1.0f), 3.0f);  // inverted bounds are swapped
  // An empty range gives 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
  // NaN gives 0 and a value too large gives the largest int, where a plain cast would be
  // undefined.
  EXPECT_EQ(SaturatingInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(SaturatingInt(1e20), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Normalized(Vector3(0.0f)), Vectors::zero);
}

}  // namespace
}  // namespace engine
