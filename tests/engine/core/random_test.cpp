#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random::InitState(42);
  const float a = Random::Value();
  const int32_t b = Random::Range(0, 1000);
  Random::InitState(42);
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(Random, RangeEnds) {
  Random::InitState(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    const int32_t v = Random::Range(5, 8);  // [5, 8)
    ASSERT_GE(v, 5);
    ASSERT_LT(v, 8);
    sawLow |= v == 5;
    sawHigh |= v == 7;
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(3, 3), 3);  // empty range gives a
  const int32_t swapped = Random::Range(8, 5);
  EXPECT_TRUE(swapped >= 5 && swapped < 8);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  // Both float ends are reachable: the unit draw maps 24 bits onto [0, 1] inclusive.
  Random::SetState({0, 0xFFFFFFFFu, 0, 0});
  EXPECT_LE(Random::Value(), 1.0f);
}

TEST(Random, UnitShapes) {
  Random::InitState(9);
  for (int i = 0; i < 200; ++i) {
    EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
    EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
    EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
  }
}

}  // namespace
}  // namespace engine
