// The simulator's command-line lists and the order of its races.
#include "app/simulate/simulation_plan.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(SimulationPlanTest, ParsesLevelListsAndNamesABadPart) {
  std::vector<int32_t> levels;
  std::string error;
  ASSERT_TRUE(ParseLevelList("1-3,7,2", levels, error)) << error;
  // Levels come back sorted and without duplicates: the 2 is already part of 1-3.
  EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3, 7}));
  for (const char* bad : {"", "0", "3-1", "1-", "a", "1,,2", "1-2000000", "-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseLevelList(bad, levels, error));
    EXPECT_NE(error.find("no level or range"), std::string::npos) << error;
  }
  // Unlike 1-2000000 above, this range is well formed, and it is the length of the list that is
  // refused.
  EXPECT_FALSE(ParseLevelList("1-5000", levels, error));
  EXPECT_NE(error.find("more than 1000 levels"), std::string::npos) << error;
}

TEST(SimulationPlanTest, ParsesNumberListsWithinTheirBounds) {
  std::vector<double> values;
  std::string error;
  ASSERT_TRUE(ParseNumberList("0.5,0.8,0.95,0.5", 0, 1, values, error)) << error;
  EXPECT_EQ(values, (std::vector<double>{0.5, 0.8, 0.95}));
  // 1e400 is too large for a double. Comparisons with nan are false, so a test for "below 0 or
  // above 1" alone would let it through.
  for (const char* bad : {"", "1.01", "-0.1", "nan", "0.5;0.8", "1e400"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseNumberList(bad, 0, 1, values, error));
    EXPECT_NE(error.find("no number from 0 to 1"), std::string::npos) << error;
  }
}

TEST(SimulationPlanTest, ParsesSeedRanges) {
  uint32_t first = 0, last = 0;
  std::string error;
  ASSERT_TRUE(ParseSeedRange("1001-2000", first, last, error)) << error;
  EXPECT_EQ(first, 1001u);
  EXPECT_EQ(last, 2000u);
  // A single number is a range of one seed. This is 2^32 - 1, the largest that fits; one more is
  // refused below.
  ASSERT_TRUE(ParseSeedRange("4294967295", first, last, error)) << error;
  EXPECT_EQ(first, 4294967295u);
  EXPECT_EQ(last, 4294967295u);
  for (const char* bad : {"", "5-4", "1-4294967296", "x-3", "1-2-3", "+1-2"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseSeedRange(bad, first, last, error));
    EXPECT_NE(error.find("no seed range"), std::string::npos) << error;
  }
}

TEST(SimulationPlanTest, JobsRunLevelsOutermostAndSeedsInnermost) {
  SimulationPlan plan;
  plan.levels = {1, 7};
  plan.skills = {0.5, 0.9};
  plan.reactions = {0, 0.25};
  plan.firstSeed = 10;
  plan.lastSeed = 12;
  // 2 levels * 2 skills * 2 reactions * 3 seeds = 24.
  ASSERT_EQ(plan.size(), 24u);
  EXPECT_EQ(plan.Job(0), (RaceJob{1, 10, 0.5, 0}));
  EXPECT_EQ(plan.Job(2), (RaceJob{1, 12, 0.5, 0}));
  EXPECT_EQ(plan.Job(3), (RaceJob{1, 10, 0.5, 0.25}));
  // The skill moves on after 3 seeds * 2 reactions = 6 jobs, and reaction and seed start over.
  EXPECT_EQ(plan.Job(6), (RaceJob{1, 10, 0.9, 0}));
  EXPECT_EQ(plan.Job(23), (RaceJob{7, 12, 0.9, 0.25}));
  // The whole range of seeds is one count, with no overflow.
  plan.firstSeed = 0;
  plan.lastSeed = UINT32_MAX;
  // The seed count is 2^32, which would wrap to 0 in 32 bits; the 8 combinations multiply it.
  EXPECT_EQ(plan.size(), 8ull << 32);
  EXPECT_EQ(plan.Job((1ull << 32) - 1).seed, UINT32_MAX);
}

}  // namespace
}  // namespace app
