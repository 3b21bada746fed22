#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include "engine/core/number_text.h"

namespace engine {
namespace {

TEST(DateTime, TicksFieldsAndFormats) {
  const DateTime epoch = DateTime::FromDate(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(epoch.Ticks(), DateTime::kUnixEpochTicks);
  EXPECT_EQ(DateTime::FromDate(1, 1, 1).Ticks(), 0);
  const DateTime d = DateTime::FromDate(2026, 12, 23, 9, 5, 7, 123);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 23);
  EXPECT_EQ(d.Hour(), 9);
  EXPECT_EQ(d.Minute(), 5);
  EXPECT_EQ(d.Second(), 7);
  EXPECT_EQ(d.Millisecond(), 123);
  EXPECT_EQ(d.DayOfWeek(), 3);  // a Wednesday
  EXPECT_EQ(d.Format("yyMMddHHmm"), "2612230905");
  EXPECT_EQ(d.FormatNumber("yyyyMMdd"), 20261223);
  EXPECT_EQ(DateTime::FromDate(2024, 2, 29).AddDays(1).Format("yyyy-MM-dd"), "2024-03-01");
  EXPECT_NEAR(d.AddSeconds(90).SecondsSince(d), 90.0, 1e-9);
}

TEST(NumberText, InvariantShortestRoundTrip) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.0, "0"},          {1.0, "1"},
                        {42.5, "42.5"},      {-3.25, "-3.25"},
                        {0.1, "0.1"},        {1e-5, "1E-05"},
                        {1.5e-7, "1.5E-07"}, {123456.0, "123456"},
                        {1e15, "1E+15"},     {1e14, "100000000000000"},
                        {0.0001, "0.0001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToInvariant(c.value), c.text);
  }
  EXPECT_EQ(ToInvariant(0.1f), "0.1");
  EXPECT_EQ(ToInvariant(true), "True");
  EXPECT_EQ(ParseInt32("+3"), 3);
  EXPECT_EQ(ParseInt32("-1"), -1);
  EXPECT_FALSE(ParseInt32("3.0"));
  EXPECT_FALSE(ParseInt32("0x3"));
  EXPECT_FALSE(ParseInt32("99999999999"));
  EXPECT_FALSE(ParseInt32(""));
  EXPECT_EQ(ParseDouble("2.5"), 2.5);
  EXPECT_FALSE(ParseDouble("2,5"));
}

}  // namespace
}  // namespace engine
