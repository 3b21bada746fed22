// `redlight replay`: a traced headless run is run again from its first line and compared event
// by event; the golden replays stored in the repository must replay to the same events.
#include "app/player/replay_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/player/game_session.h"
#include "app/player/player.h"
#include "app/player/trace_writer.h"
#include "engine/data/json_parse.h"
#include "tests/app/player/player_run_test.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class ReplayCommandTest : public PlayerRunTest {
 protected:
  ReplayCommandTest() : PlayerRunTest("redlight_replay") {}

  // Runs the player with options, tracing to trace.jsonl.
  void Record() {
    options.headless = true;
    options.quiet = true;
    options.tracePath = (dir / "trace.jsonl").string();
    Player player(options);
    ASSERT_FALSE(player.Start());
    GameSession game(player);
    ASSERT_TRUE(game.Load());
    ASSERT_EQ(player.Run(), 0);
  }
  int Replay(std::vector<std::string> args) {
    args.insert(args.begin(), "replay");
    args.push_back("--assets");
    args.push_back(engine::testing::AssetsDir().string());
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    out.str("");
    err.str("");
    return RunReplayCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  }
  std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void Write(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream o(file, std::ios::trunc);
    for (const auto& line : lines) o << line << "\n";
  }
  static nlohmann::json Json(const std::string& line) {
    nlohmann::json json;
    engine::ParseJson(line, json);
    return json;
  }

  std::ostringstream out, err;
};

TEST_F(ReplayCommandTest, AScriptedRunReplaysIdenticallyAndAChangedEventIsNamed) {
  // A tap on start and a hold: the race begins and the runner is on its way.
  options.scriptText = "3.2 press @StartButton\n3.25 release @StartButton\n4 press\n";
  options.frames = 720;
  options.seed = 5;
  Record();
  const fs::path trace = dir / "trace.jsonl";
  const std::vector<std::string> lines = Lines(trace);
  ASSERT_GT(lines.size(), 10u);
  const nlohmann::json summary = Json(lines.back());
  ASSERT_EQ(summary["type"], "summary");

  EXPECT_EQ(Replay({trace.string()}), 0) << err.str();
  EXPECT_EQ(out.str(), "identical " + summary["hash"].get<std::string>() + " (" +
                           std::to_string(summary["events"].get<int>()) + " events)\n");

  // One event moved by a frame: the replay names it, where it is in the file and both versions.
  std::vector<std::string> edited = lines;
  size_t changed = 0;
  for (size_t i = 1; i < edited.size(); ++i) {
    nlohmann::json event = Json(edited[i]);
    if (event["type"] != "state" || event["to"] != "Gameplay") continue;
    event["frame"] = event["frame"].get<int>() + 1;
    edited[i] = event.dump();
    changed = i;
    break;
  }
  ASSERT_NE(changed, 0u) << "the race started";
  Write(dir / "edited.jsonl", edited);
  EXPECT_EQ(Replay({(dir / "edited.jsonl").string()}), 1);
  EXPECT_NE(out.str().find("differs at event " + std::to_string(changed) + " (line " +
                           std::to_string(changed + 1) + " of "),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("recorded " + edited[changed]), std::string::npos);
  EXPECT_NE(out.str().find("replayed " + lines[changed]), std::string::npos);

  // Cut short (the run was killed): the replay goes on past the recorded end.
  std::vector<std::string> cut(lines.begin(), lines.end() - 6);
  Write(dir / "cut.jsonl", cut);
  EXPECT_EQ(Replay({(dir / "cut.jsonl").string()}), 1);
  EXPECT_NE(out.str().find("the recorded run ends there, the replay goes on with"), std::string::npos)
      << out.str();

  // A different seed in the record: another race, found at its first different event.
  nlohmann::json run = Json(lines.front());
  run["seed"] = 6;
  std::vector<std::string> reseeded = lines;
  reseeded.front() = run.dump();
  Write(dir / "reseeded.jsonl", reseeded);
  EXPECT_EQ(Replay({(dir / "reseeded.jsonl").string()}), 1);
  EXPECT_NE(out.str().find("differs at event"), std::string::npos) << out.str();
}

TEST_F(ReplayCommandTest, TracesThatCannotBeReplayedAreRefusedWithTheReason) {
  options.frames = 30;
  Record();
  const std::vector<std::string> lines = Lines(dir / "trace.jsonl");
  nlohmann::json windowed = Json(lines.front());
  windowed["headless"] = false;
  nlohmann::json damaged = Json(lines.front());
  damaged["seed"] = "seven";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "the trace is empty"},
      {"no run record", {lines.begin() + 1, lines.end()}, "its first line is no run record"},
      {"not JSON", {lines.front(), "{\"frame\":1,"}, "bad.jsonl:2: not a trace line"},
      {"a line without a type", {lines.front(), "{\"frame\":1}"}, "bad.jsonl:2: a trace line without a type"},
      {"a windowed run", {windowed.dump()}, "only headless runs replay exactly"},
      {"a damaged record", {damaged.dump()}, "its run record is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "bad.jsonl", c.lines);
    EXPECT_EQ(Replay({(dir / "bad.jsonl").string()}), 2);
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
  }
  EXPECT_EQ(Replay({(dir / "missing.jsonl").string()}), 2);
  EXPECT_NE(err.str().find("missing.jsonl: cannot read the trace"), std::string::npos);
}

// Three seeded runs, stored whole in tests/golden/: a win (the autopilot), a catch (held
// through red) and a time-out (start pressed, never run). They pin the race's event sequence
// across builds, compilers and changes of the random generator.
TEST_F(ReplayCommandTest, GoldenReplaysReplayToTheirStoredHashes) {
  struct Case {
    const char* file;
    const char* outcome;  // the summary field that must be 1
  };
  for (const Case& c :
       {Case{"won.jsonl", "won"}, Case{"caught.jsonl", "caught"}, Case{"timed_out.jsonl", "timed_out"}}) {
    SCOPED_TRACE(c.file);
    const fs::path golden = engine::testing::SourceDir() / "tests" / "golden" / c.file;
    const std::vector<std::string> lines = Lines(golden);
    ASSERT_GT(lines.size(), 2u) << golden;
    const nlohmann::json summary = Json(lines.back());
    EXPECT_EQ(summary["races"], 1);
    EXPECT_EQ(summary[c.outcome], 1) << "the golden run ends as its name says";
    EXPECT_EQ(Replay({golden.string()}), 0)
        << golden.string() << " no longer replays to its stored events (hash "
        << summary["hash"].get<std::string>() << "):\n"
        << out.str() << err.str()
        << "If the change to the race is intended, run scripts/update-goldens, check the diff of "
           "tests/golden/, and commit it with a message that says why the event sequence changed.";
  }
}

}  // namespace
}  // namespace app
