// The built player as a process of its own, on the production platform set: what its outbox
// holds once the process has exited, across two runs, and emptied.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/source_tree.h"

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

class ProductionRunTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the player with args; returns its exit code and leaves its standard output in output.
  int Redlight(std::vector<std::string> args) {
    const fs::path outFile = dir / "stdout.txt";
    args.insert(args.begin(), REDLIGHT_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, REDLIGHT_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(outFile);
    output.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Play(int frames) {
    return Redlight({"--headless", "--autoplay-skill", "0.5", "--seed", "1", "--frames",
                     std::to_string(frames), "--assets", engine::testing::AssetsDir().string(), "--data-dir",
                     data.string(), "--marketing-settings", "MarketingSettingsProduction"});
  }
  // The outbox as "Service kind name", read by `redlight outbox` after the runs ended.
  std::vector<std::string> Outbox() {
    EXPECT_EQ(Redlight({"outbox", "--data-dir", data.string()}), 0);
    std::vector<std::string> rows;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
      const auto row = nlohmann::json::parse(line);
      EXPECT_TRUE(row["parameters"].is_object()) << line;
      EXPECT_TRUE(std::regex_match(row["time"].get<std::string>(),
                                   std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}Z)")))
          << line;
      // The asset's keys and token only unlock the local services; they are never written.
      EXPECT_EQ(line.find("local-placeholder"), std::string::npos) << line;
      rows.push_back(row["service"].get<std::string>() + " " + row["kind"].get<std::string>() + " " +
                     row["name"].get<std::string>());
    }
    return rows;
  }

  fs::path dir = fs::temp_directory_path() / ("redlight_production_" + std::to_string(::getpid()));
  fs::path data = dir / "data";
  std::string output;
};

TEST_F(ProductionRunTest, TheOutboxKeepsWhatTheServicesGotAcrossRunsAndRacesAddNothing) {
  ASSERT_EQ(Play(6000), 0);
  // The run won and lost races, and done after a win asked for interstitials.
  std::smatch races;
  ASSERT_TRUE(std::regex_search(output, races, std::regex(R"((\d+) won, (\d+) lost)"))) << output;
  EXPECT_GE(std::stoi(races[1]), 1);
  EXPECT_GE(std::stoi(races[2]), 1);
  // A first session: the session, the first-session and experiment events with their user
  // properties, the activation. The game sends nothing of its own, and the dummy ad platform's
  // interstitials reach no service: the races add no row.
  const std::vector<std::string> firstRun{
      "Adjust session session",           "GameAnalytics design FirstSession",
      "Firebase event FirstSession",      "Firebase user property FirstSessionStartTime",
      "Facebook activation AppActivated", "Facebook event FirstSession",
      "Firebase event Experiment_",       "Facebook event Experiment_",
      "GameAnalytics design Experiment_", "Firebase user property ExperimentID",
  };
  EXPECT_EQ(Outbox(), firstRun);

  // A later session adds its session and its activation only.
  ASSERT_EQ(Play(300), 0);
  std::vector<std::string> both = firstRun;
  both.push_back("Adjust session session");
  both.push_back("Facebook activation AppActivated");
  EXPECT_EQ(Outbox(), both);

  ASSERT_EQ(Redlight({"outbox", "--data-dir", data.string(), "--clear"}), 0);
  EXPECT_TRUE(Outbox().empty());
}

TEST_F(ProductionRunTest, TheDummySettingsLeaveNoOutbox) {
  ASSERT_EQ(Redlight({"--headless", "--frames", "400", "--assets", engine::testing::AssetsDir().string(),
                      "--data-dir", data.string()}),
            0);
  EXPECT_FALSE(fs::exists(data / "outbox.db"));
}

}  // namespace
}  // namespace app
