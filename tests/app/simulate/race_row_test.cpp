// Rows of simulated races: written in one fixed form, read back exactly, and a damaged row is
// refused with the column and the file's line named.
#include "app/simulate/race_row.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/comma_locale.h"

namespace app {
namespace {

// The seed is too large for a signed 32-bit integer and the finish time has a fourth decimal, so a
// signed seed or a time written without rounding shows up in the tests.
RaceRow Sample() {
  RaceRow row;
  row.level = 7;
  row.seed = 4000000000u;
  row.skill = 0.95;
  row.reaction = 0.25;
  row.outcome = RaceOutcome::Caught;
  row.finishTime = 31.4567;
  row.bots = 12;
  row.botsFinished = 3;
  row.botsShot = 5;
  row.redsSurvived = 6;
  return row;
}

TEST(RaceRowTest, WritesTheFixedFormAndReadsItBackWhateverTheLocale) {
  const engine::testing::ScopedCommaLocale comma;
  // Without this check the test would prove nothing on a machine that lacks such a locale. With a
  // decimal comma, 0.95 would become 0,95 and split into two columns.
  ASSERT_TRUE(comma.active()) << comma.error();
  const RaceRow row = Sample();
  EXPECT_EQ(row.Csv(), "7,4000000000,0.95,0.25,caught,31.457,12,3,5,6");
  std::string error;
  const std::optional<RaceRow> back = RaceRow::Parse(row.Csv(), error);
  ASSERT_TRUE(back) << error;
  // The text is compared, not the original numbers: 31.4567 was rounded to 31.457 on writing, and
  // from then on writing and reading must change nothing.
  EXPECT_EQ(back->Csv(), row.Csv());
  EXPECT_EQ(back->outcome, RaceOutcome::Caught);
  EXPECT_DOUBLE_EQ(back->finishTime, 31.457);
  for (RaceOutcome outcome : {RaceOutcome::Won, RaceOutcome::TimedOut}) {
    RaceRow other = row;
    other.outcome = outcome;
    const std::optional<RaceRow> read = RaceRow::Parse(other.Csv(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->outcome, outcome) << ToString(outcome);
  }
}

TEST(RaceRowTest, AMalformedRowNamesItsFault) {
  struct Case {
    const char* row;
    const char* error;  // a part of the message
  };
  // The seed 4294967296 is 2^32, one past the largest 32-bit value. In the row with 12 bots, 9
  // finished and 5 shot are each possible alone, but together make 14. An empty last column still
  // counts as a column, so that row fails on its value and not on the column count.
  const Case cases[] = {
      {"7,1,0.9,0,won,10,12,3,5", "10 comma-separated columns"},
      {"7,1,0.9,0,won,10,12,3,5,6,1", "10 comma-separated columns"},
      {"0,1,0.9,0,won,10,12,3,5,6", "level \"0\""},
      {"7,-1,0.9,0,won,10,12,3,5,6", "seed \"-1\""},
      {"7,4294967296,0.9,0,won,10,12,3,5,6", "seed \"4294967296\""},
      {"7,1,1.5,0,won,10,12,3,5,6", "skill \"1.5\""},
      {"7,1,nan,0,won,10,12,3,5,6", "skill \"nan\""},
      {"7,1,0.9,9,won,10,12,3,5,6", "reaction \"9\""},
      {"7,1,0.9,0,lost,10,12,3,5,6", "outcome \"lost\""},
      {"7,1,0.9,0,won,inf,12,3,5,6", "finish_time \"inf\""},
      {"7,1,0.9,0,won,10,x,3,5,6", "bots \"x\""},
      {"7,1,0.9,0,won,10,12,9,5,6", "more than the 12 bots"},
      {"7,1,0.9,0,won,10,12,3,5,", "reds_survived \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::string error;
    EXPECT_FALSE(RaceRow::Parse(c.row, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(RaceRowTest, ReadsConcatenatedFilesAndNamesTheLineOfABadRow) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("race_rows_" + std::to_string(::getpid()) + ".csv");
  const RaceRow row = Sample();
  {
    // Two shards joined with cat: the second header is skipped, as are blank and CRLF ends.
    std::ofstream out(file, std::ios::binary);
    out << RaceRow::kHeader << "\n" << row.Csv() << "\r\n\n" << RaceRow::kHeader << "\n" << row.Csv() << "\n";
  }
  std::vector<RaceRow> rows;
  std::string error;
  ASSERT_TRUE(ReadRaceRows(file.string(), rows, error)) << error;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Csv(), row.Csv());

  { std::ofstream(file, std::ios::app) << "7,1,0.9,0,won\n"; }
  EXPECT_FALSE(ReadRaceRows(file.string(), rows, error));
  EXPECT_EQ(error.rfind(file.string() + ":6: ", 0), 0u) << error;
  std::filesystem::remove(file);
  // The path is the same, but the file is gone, which covers the failure to open.
  EXPECT_FALSE(ReadRaceRows(file.string(), rows, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
