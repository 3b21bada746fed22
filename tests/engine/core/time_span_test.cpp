#include "engine/core/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(TimeSpanTest, ComponentsTakeTheSpansSignAndTotalsAreFractional) {
  struct Case {
    double seconds;
    int32_t days, hours, minutes, secs;
  } cases[] = {
      {26 * 3600 + 5 * 60 + 7, 1, 2, 5, 7},
      {59.9, 0, 0, 0, 59},
      {-90, 0, 0, -1, -30},
  };
  for (const Case& c : cases) {
    const TimeSpan span = TimeSpan::FromSeconds(c.seconds);
    EXPECT_EQ(span.Days(), c.days) << c.seconds;
    EXPECT_EQ(span.Hours(), c.hours) << c.seconds;
    EXPECT_EQ(span.Minutes(), c.minutes) << c.seconds;
    EXPECT_EQ(span.Seconds(), c.secs) << c.seconds;
    EXPECT_NEAR(span.TotalMinutes(), c.seconds / 60.0, 1e-9);
  }
  const DateTime noon = DateTime::FromDate(2026, 1, 1, 12);
  EXPECT_EQ((noon + TimeSpan::FromMinutes(90)) - noon, TimeSpan::FromHours(1.5));
  EXPECT_LT(noon - (noon + TimeSpan(1)), TimeSpan::Zero());
}

TEST(TimeSpanTest, SecondsOutsideTheTickRangeSaturate) {
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TimeSpan::FromSeconds(-1e300).Ticks(), std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace engine
