// `redlight simulate`: races in worker processes give the same file for any number of workers;
// shards concatenated and summed up give the whole run's summary; bad flags are refused.
#include "app/simulate/simulate_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/simulate/race_row.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Runs the command inside the test process with an argument list, and keeps its two output streams
// as strings and its files in a directory named after the process id.
class SimulateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier process with the same id may have left, so that no old file is read
    // as a result.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Simulate(std::vector<std::string> args) {
    args.insert(args.begin(), "simulate");
    args.push_back("--assets");
    args.push_back(engine::testing::AssetsDir().string());
    // The pointers refer to the strings in args, so they are taken only after the last insertion:
    // growing args later could move the strings and leave the pointers dangling.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    // Emptied before each run, so checks see the output of the last command only.
    out.str("");
    err.str("");
    return RunSimulateCommand(static_cast<int>(argv.size()), argv.data(), out, err, false);
  }
  std::string File(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Path(const std::string& name) { return (dir / name).string(); }
  // The summary table: the output up to the timing line.
  std::string Table() {
    // The timing line differs from run to run and must go before two tables can be compared. The
    // code finds " races in ", searches back to the newline before it, and keeps the text up to
    // and including that newline.
    const std::string text = out.str();
    return text.substr(0, text.rfind('\n', text.find(" races in ")) + 1);
  }

  fs::path dir = fs::temp_directory_path() / ("redlight_simulate_" + std::to_string(::getpid()));
  std::ostringstream out, err;
};

TEST_F(SimulateCommandTest, WorkersWriteTheSameRowsInPlanOrderAndShardsSumUpToTheWhole) {
  // One level, two skills and three seeds make six races. Three workers may finish them in any
  // order, yet the file must list them in plan order.
  ASSERT_EQ(
      Simulate({"--levels", "1", "--races", "3", "--skill", "1,0", "--jobs", "3", "--out", Path("all.csv")}),
      0)
      << err.str();
  const std::string all = File("all.csv");
  std::istringstream lines(all);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 7u) << all;
  EXPECT_EQ(rows[0], RaceRow::kHeader);
  // Rows start with level, seed, skill and reaction. Skill 1 comes before 0, as on the command
  // line, and the seeds run through within each skill.
  const char* starts[] = {"1,1,1,0,", "1,2,1,0,", "1,3,1,0,", "1,1,0,0,", "1,2,0,0,", "1,3,0,0,"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(rows[i + 1].rfind(starts[i], 0), 0u) << rows[i + 1];
  EXPECT_NE(err.str().find("progress: 6/6 races (100.0%)"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("6 races in "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" with 3 workers: "), std::string::npos) << out.str();
  // Copied now, because the next Simulate call clears the streams.
  const std::string whole = Table();
  EXPECT_NE(whole.find("95% interval"), std::string::npos) << whole;

  // The same races as two shards, one worker each: the same rows, the same summary.
  ASSERT_EQ(Simulate({"--levels", "1", "--seed-range", "1-2", "--skill", "1,0", "--jobs", "1", "--out",
                      Path("a.csv")}),
            0)
      << err.str();
  ASSERT_EQ(Simulate({"--levels", "1", "--seed-range", "3", "--skill", "1,0", "--jobs", "1", "--out",
                      Path("b.csv")}),
            0)
      << err.str();
  const std::string a = File("a.csv"), b = File("b.csv");
  // Index 1 skips the header, and the added newline keeps a row from matching the start of a
  // longer one.
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_NE((a + b).find(rows[i] + "\n"), std::string::npos) << rows[i] << " is in no shard";
  // The shards bring the rows in another order than the whole run, with seed 3 of both skills
  // last, and the table must not change.
  ASSERT_EQ(Simulate({"--summarize", Path("a.csv"), Path("b.csv"), "--plot", Path("plot.png")}), 0)
      << err.str();
  EXPECT_EQ(out.str().substr(0, out.str().find("plot: ")), whole);
  EXPECT_TRUE(fs::file_size(dir / "plot.png") > 1000);
}

TEST_F(SimulateCommandTest, BadFlagsAndFilesAreRefusedWithTheReason) {
  { std::ofstream(dir / "bad.csv") << RaceRow::kHeader << "\n1,1,1,0,lost,1,0,0,0,0\n"; }
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* error;
  };
  // Code 2 goes with bad flags and bad input files, code 1 with a run that the flags allow but
  // that cannot be carried out. For the large plan, 1000 levels times 10000000 races is ten
  // billion, too many for one run.
  const Case cases[] = {
      {{"--levels", "7-1"}, 2, "\"7-1\" is no level or range"},
      {{"--skill", "0.5,2"}, 2, "\"2\" is no number from 0 to 1"},
      {{"--reaction", "-1"}, 2, "\"-1\" is no number from 0 to 5"},
      {{"--seed-range", "9-3"}, 2, "\"9-3\" is no seed range"},
      {{"--races", "5", "--seed-range", "1-5"}, 2, "excludes"},
      {{"--jobs", "0"}, 2, "--jobs"},
      {{"--levels", "1-1000", "--races", "10000000"}, 2, "shard them with --seed-range"},
      {{"--summarize", Path("bad.csv")}, 2, "bad.csv:2: outcome \"lost\""},
      {{"--summarize", Path("missing.csv")}, 2, "missing.csv"},
      {{"--levels", "99", "--races", "2", "--jobs", "1"}, 1, "there is no level 99"},
      {{"--levels", "1", "--races", "1", "--out", Path("no/such/dir.csv")}, 1, "cannot write the file"},
  };
  for (const Case& c : cases) {
    // Each case needs at least two arguments, since args[1] is read without a check.
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    EXPECT_EQ(Simulate(c.args), c.code);
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace app
