// The balancing summary: Wilson intervals against published values, medians, and rows grouped
// per level, skill and reaction whatever their order.
#include "app/simulate/balance_summary.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(BalanceSummaryTest, WilsonIntervalMatchesReferenceValues) {
  struct Case {
    int64_t won, races;
    double low, high;
  };
  // Reference values of the 95 % Wilson score interval (z = 1.96).
  const Case cases[] = {
      {8, 16, 0.2800, 0.7200},  // the autopilot's level 1 figure from outside
      {1, 16, 0.0111, 0.2833},  // and level 7
      {0, 10, 0.0, 0.2775},     // none won: the interval still has width
      {10, 10, 0.7225, 1.0},    // all won
      {500, 1000, 0.4691, 0.5309},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.won << "/" << c.races);
    const Interval i = WilsonInterval(c.won, c.races);
    EXPECT_NEAR(i.low, c.low, 5e-5);
    EXPECT_NEAR(i.high, c.high, 5e-5);
  }
}

TEST(BalanceSummaryTest, MedianOfOddEvenAndNoValues) {
  EXPECT_DOUBLE_EQ(Median({5, 1, 3}), 3);
  EXPECT_DOUBLE_EQ(Median({4, 1, 3, 10}), 3.5);
  EXPECT_DOUBLE_EQ(Median({}), 0);
}

RaceRow Row(int32_t level, double skill, double reaction, RaceOutcome outcome, double time, int shot) {
  RaceRow row;
  row.level = level;
  row.skill = skill;
  row.reaction = reaction;
  row.outcome = outcome;
  row.finishTime = time;
  row.bots = 10;
  row.botsShot = shot;
  return row;
}

TEST(BalanceSummaryTest, GroupsRowsPerLevelSkillAndReactionInOrder) {
  using enum RaceOutcome;
  // Interleaved as concatenated shards would be.
  const std::vector<RaceRow> rows = {
      Row(7, 0.5, 0, Caught, 12, 6), Row(1, 0.5, 0, Won, 20, 2),      Row(1, 0.5, 0.25, Won, 22, 3),
      Row(1, 0.5, 0, Won, 24, 4),    Row(1, 0.5, 0, TimedOut, 60, 1), Row(1, 0.5, 0, Caught, 8, 5),
  };
  const BalanceSummary summary(rows);
  EXPECT_EQ(summary.races(), 6);
  ASSERT_EQ(summary.groups().size(), 3u);
  const BalanceGroup& g = summary.groups()[0];
  EXPECT_EQ(g.level, 1);
  EXPECT_EQ(g.reaction, 0);
  EXPECT_EQ(g.races, 4);
  EXPECT_EQ(g.won, 2);
  EXPECT_EQ(g.caught, 1);
  EXPECT_EQ(g.timedOut, 1);
  EXPECT_DOUBLE_EQ(g.winRate(), 0.5);
  EXPECT_DOUBLE_EQ(g.medianFinish, 22);  // of the won races only
  EXPECT_DOUBLE_EQ(g.eliminationRate(), 12.0 / 40);
  EXPECT_EQ(summary.groups()[1].reaction, 0.25);
  EXPECT_EQ(summary.groups()[2].level, 7);
  EXPECT_EQ(summary.groups()[2].won, 0);

  const std::string table = summary.Table();
  EXPECT_NE(table.find("95% interval"), std::string::npos) << table;
  // Level 1 at skill 0.5: 2 of 4 won, Wilson [15.0%, 85.0%], one caught, one out of time.
  EXPECT_NE(table.find("    1    0.5       0 s       4     50.0%   [15.0%, 85.0%]   25.0%      25.0%"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("22.00 s"), std::string::npos) << table;
  // A group without a win has no median finish time.
  const std::string last = table.substr(table.rfind("    7"));
  EXPECT_NE(last.find("  -  "), std::string::npos) << last;
}

}  // namespace
}  // namespace app
