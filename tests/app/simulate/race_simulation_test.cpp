// One simulated race per job: the same job gives the same row in any order of races in one
// process, three rows match the golden values stored in the repository, and a job the game
// cannot play is refused with the reason.
#include "app/simulate/race_simulation.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/source_tree.h"

namespace app {
namespace {

const std::string kAssets = engine::testing::AssetsDir().string();

std::string Simulate(const RaceJob& job) {
  std::string error;
  const std::optional<RaceRow> row = SimulateRace(job, kAssets, error);
  EXPECT_TRUE(row) << error;
  return row ? row->Csv() : error;
}

TEST(RaceSimulationTest, GoldenRowsAreReproduced) {
  const std::filesystem::path golden =
      engine::testing::SourceDir() / "tests" / "golden" / "simulate_rows.csv";
  std::vector<RaceRow> rows;
  std::string error;
  ASSERT_TRUE(ReadRaceRows(golden.string(), rows, error)) << error;
  ASSERT_EQ(rows.size(), 3u) << golden;
  std::set<RaceOutcome> outcomes;
  for (const RaceRow& expected : rows) {
    SCOPED_TRACE(expected.Csv());
    outcomes.insert(expected.outcome);
    EXPECT_EQ(Simulate({expected.level, expected.seed, expected.skill, expected.reaction}), expected.Csv())
        << "The simulated race no longer plays as " << golden.string()
        << " says. If the change to the race is intended, run scripts/update-goldens, check the diff of "
           "tests/golden/, and commit it with a message that says why the races changed.";
  }
  EXPECT_EQ(outcomes.size(), 3u) << "the golden rows are a win, a catch and a time-out";
}

TEST(RaceSimulationTest, ARowDependsOnItsJobAloneAndSkillShowsInIt) {
  const RaceJob perfect{1, 3, 1.0, 0.0};
  const RaceJob sloppy{1, 3, 0.0, 0.0};
  const std::string first = Simulate(perfect);
  const std::string other = Simulate(sloppy);
  EXPECT_EQ(Simulate(perfect), first) << "a race played before changed the next one";
  EXPECT_NE(first.find(",won,"), std::string::npos) << first;
  // Skill 0 notices no warning: caught at the first red, having survived none.
  EXPECT_NE(other.find(",caught,"), std::string::npos) << other;
  EXPECT_EQ(other.substr(other.rfind(',')), ",0") << other;
}

TEST(RaceSimulationTest, ALevelTheGameDoesNotHaveIsRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(SimulateRace({99, 1, 1.0, 0.0}, kAssets, error));
  EXPECT_NE(error.find("level 99 seed 1"), std::string::npos) << error;
  EXPECT_NE(error.find("there is no level 99"), std::string::npos) << error;
  EXPECT_FALSE(SimulateRace({1, 1, 1.0, 0.0}, "/nonexistent/assets", error));
  EXPECT_NE(error.find("could not start"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
