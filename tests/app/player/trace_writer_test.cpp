/*
 * Checks the trace file, in which events are JSON objects, one per line, stamped with the frame,
 * the scaled time and the real time. The tests open a writer on a temporary path, send it events,
 * and read the file back through ReadLines. They also cover engine log lines, which reach the
 * trace while a writer is open, failures to open or write, and the summary's hash, which lets two
 * runs be compared by their game events.
 */
#include "app/player/trace_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "tests/support/world_test.h"

namespace app {
namespace {

class TraceWriterTest : public engine::testing::WorldTest {
 protected:
  // The process id keeps test processes that run at the same time from sharing a file.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("redlight_trace_" + std::to_string(::getpid()) + ".jsonl");
  // Removing a path that does not exist is no error, so tests that never create the file need no
  // special case.
  void TearDown() override { std::filesystem::remove(path); }

  // A line that is not valid JSON makes parse throw and so fails the test.
  std::vector<nlohmann::json> ReadLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(TraceWriterTest, EveryEventCarriesFrameTimesAndType) {
  TraceWriter trace;
  ASSERT_TRUE(trace.Open(path.string()));
  StepFrames(3);
  // The fourth frame runs at half speed: 0.1 s of real time adds only 0.05 s of game time, so
  // "real" ends at 0.15 and "time" at 0.1.
  engine::Time::SetTimeScale(0.5f);
  Step(0.1);
  trace.State("Menu", "Gameplay");
  trace.Runner("killed", 7, false);
  trace.Pref("Level", 2);
  trace.Panel("GameplayPanel", true);
  trace.Level("3", "Level 3");
  trace.Light("Green");
  trace.Countdown("00:59");
  // The writer is still open, so its buffered lines must be pushed out before the file is read.
  trace.Flush();

  const auto lines = ReadLines();
  ASSERT_EQ(lines.size(), 7u);
  for (const auto& line : lines) {
    EXPECT_EQ(line["frame"], 4);
    EXPECT_NEAR(line["real"].get<double>(), 3 / 60.0 + 0.1, 1e-6);
    EXPECT_NEAR(line["time"].get<double>(), 3 / 60.0 + 0.05, 1e-6);
  }
  // Comparing the whole object catches extra fields too. The two times are copied from the line
  // itself because they were checked above with a tolerance.
  EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 4},
                                      {"time", lines[0]["time"]},
                                      {"real", lines[0]["real"]},
                                      {"type", "state"},
                                      {"from", "Menu"},
                                      {"to", "Gameplay"}}));
  EXPECT_EQ(lines[1]["type"], "runner");
  EXPECT_EQ(lines[1]["event"], "killed");
  EXPECT_EQ(lines[1]["id"], 7);
  EXPECT_EQ(lines[1]["player"], false);
  EXPECT_EQ(lines[2]["key"], "Level");
  EXPECT_EQ(lines[2]["value"], 2);
  EXPECT_EQ(lines[3]["shown"], true);
  EXPECT_EQ(lines[4]["name"], "Level 3");
  EXPECT_EQ(lines[5]["color"], "Green");
  EXPECT_EQ(lines[6]["text"], "00:59");
}

TEST_F(TraceWriterTest, LogLinesAreTracedUntilTheWriterCloses) {
  {
    // There is no flush here: leaving the block must both write the lines out and stop the writer
    // from taking further log lines.
    TraceWriter trace;
    ASSERT_TRUE(trace.Open(path.string()));
    engine::Log::Warning("Invalid level id: {}", -1);
    // The byte 0xFF never occurs in valid UTF-8, so it has to become U+FFFD, the bytes EF BF BD,
    // for the line to be valid JSON.
    engine::Log::Info(std::string("bad \xff byte"));
  }
  engine::Log::Error("after the trace closed");
  const auto lines = ReadLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "log");
  EXPECT_EQ(lines[0]["level"], "Warning");
  EXPECT_EQ(lines[0]["text"], "Invalid level id: -1");
  EXPECT_EQ(lines[1]["text"], "bad \xEF\xBF\xBD byte") << "invalid UTF-8 is replaced, not fatal";
}

// A disk that fills up (here /dev/full) is reported once, with the reason, and writing stops.
TEST_F(TraceWriterTest, AFailedWriteIsReportedNeverSilent) {
  TraceWriter trace;
  // This device opens normally and fails only on writing, so the fault appears after Open has
  // succeeded.
  ASSERT_TRUE(trace.Open("/dev/full"));
  EXPECT_TRUE(trace.Flush()) << "nothing written yet";
  for (int i = 0; i < 5000; ++i) trace.State("Menu", "Gameplay");  // past the stream's buffer
  EXPECT_FALSE(trace.Flush());
  EXPECT_TRUE(trace.failed());
  EXPECT_EQ(trace.error(), "cannot write the trace /dev/full: No space left on device");
  EXPECT_TRUE(log().Contains("TraceWriter: cannot write the trace /dev/full: No space left on device"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  engine::Log::Error("later lines go to the other sinks only");
  // The failure lasts: later flushes return false as well.
  EXPECT_FALSE(trace.Flush());
}

TEST_F(TraceWriterTest, UnwritablePathFailsAndLogs) {
  TraceWriter trace;
  EXPECT_FALSE(trace.Open("/nonexistent/dir/trace.jsonl"));
  EXPECT_TRUE(log().ContainsSubstring("cannot write /nonexistent/dir/trace.jsonl"));
  trace.State("None", "Loading");  // harmless when closed
}

// The hash is plain 64-bit FNV-1a over each hashed line and its newline, so any tool can
// recompute it from the file; the values here come from an independent implementation.
TEST_F(TraceWriterTest, TheSummaryHashesEveryEventButTheRunRecordAndLogLines) {
  // Even an empty line changes the hash, because its newline is hashed.
  EXPECT_EQ(TraceWriter::HashLine(TraceWriter::kHashSeed, ""), 0xaf63c74c8601c8ddull);
  EXPECT_EQ(TraceWriter::HashLine(TraceWriter::kHashSeed, "a"), 0x089bdc07b544e7b2ull);
  EXPECT_EQ(TraceWriter::HashText(0x089bdc07b544e7b2ull), "089bdc07b544e7b2");

  // Both calls use the same path, and the second must replace the file: it leaves five lines, not
  // nine.
  const auto summaryOf = [&](bool withNoise) {
    TraceWriter trace;
    EXPECT_TRUE(trace.Open(path.string()));
    trace.Run({{"seed", withNoise ? 2 : 1}});
    trace.State("Menu", "Gameplay");
    if (withNoise) engine::Log::Warning("a folder of this machine: /tmp/x");
    trace.Light("Green");
    trace.Summary({{"won", 1}});
    trace.Flush();
    return ReadLines();
  };
  const auto lines = summaryOf(false);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.front()["type"], "run");
  const nlohmann::json& summary = lines.back();
  EXPECT_EQ(summary["type"], "summary");
  EXPECT_EQ(summary["won"], 1);
  EXPECT_EQ(summary["events"], 2);
  // Recomputed from the file: the two event lines, as written.
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  uint64_t hash = TraceWriter::kHashSeed;
  // The run record was skipped by the getline above, and the count of 2 stops before the summary,
  // which carries the hash and cannot be part of it.
  for (int i = 0; i < 2 && std::getline(in, line); ++i) hash = TraceWriter::HashLine(hash, line);
  EXPECT_EQ(summary["hash"], TraceWriter::HashText(hash));

  const auto noisy = summaryOf(true);
  ASSERT_EQ(noisy.size(), 5u);
  EXPECT_EQ(noisy.back()["hash"], summary["hash"]) << "a log line and the run record are not hashed";

  TraceWriter other;
  ASSERT_TRUE(other.Open(path.string()));
  other.State("Menu", "Gameplay");
  other.Light("Red");
  EXPECT_NE(TraceWriter::HashText(other.hash()), summary["hash"]) << "another event, another hash";
}

}  // namespace
}  // namespace app
