/*
 * Replays a recorded headless run and compares its events with the recording. RunReplayCommand
 * reads the old trace, turns its run record into player options, plays the game with tracing on,
 * then reads the new trace with the same ReadTrace and compares the event lines as text. The
 * recording is held in memory before the replay starts, which is what allows --write to name the
 * same file.
 */
#include "app/player/replay_command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/player/game_session.h"
#include "app/player/player.h"
#include "app/player/run_record.h"
#include "app/player/trace_writer.h"
#include "engine/data/json_parse.h"

namespace app {
namespace {

// The run record holds the touch script (up to 1 MiB); an event line is far shorter.
constexpr size_t kMaxLineBytes = size_t{4} << 20;
constexpr size_t kShownBytes = 400;

// Shortens an event for the report only; the comparison uses full lines. A line of 400 bytes is
// shown whole, one of 401 as its first 400 and an ellipsis.
std::string Shown(const std::string& line) {
  return line.size() <= kShownBytes ? line : line.substr(0, kShownBytes) + "…";
}

}  // namespace

bool ReadTrace(const std::string& path, TraceLines& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot read the trace", path);
    return false;
  }
  // Reset only once the file is open: a failed open leaves out as it was, while a bad line further
  // on leaves it partly filled.
  out = {};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.size() > kMaxLineBytes) {
      error = fmt::format("{}:{}: the line is longer than {} MiB", path, number, kMaxLineBytes >> 20);
      return false;
    }
    nlohmann::json json;
    // parseError is empty when the text is valid JSON but not an object, hence the second reason
    // in the message.
    if (const auto parseError = engine::ParseJson(line, json); parseError || !json.is_object()) {
      error = fmt::format("{}:{}: not a trace line ({})", path, number,
                          parseError ? parseError->reason : "not an object");
      return false;
    }
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
      error = fmt::format("{}:{}: a trace line without a type", path, number);
      return false;
    }
    // The name refers into the parsed json, not into line, so it stays valid when line is moved
    // below.
    const std::string& name = type->get_ref<const std::string&>();
    // Only the first line can be the run record. A trace that starts with something else still
    // reads successfully with run left empty, and the caller decides what that means.
    if (number == 1 && name == "run") {
      out.run = std::move(line);
    } else if (name == "summary") {
      out.summary = std::move(line);
    } else if (TraceWriter::IsHashed(name)) {
      out.events.push_back(std::move(line));
      // Kept in step with events, index for index. The number counts the skipped lines too, so it
      // points at the real place in the file.
      out.eventLines.push_back(number);
    }
  }
  if (number == 0) {
    error = fmt::format("{}: the trace is empty", path);
    return false;
  }
  return true;
}

int RunReplayCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App cli{"Runs a traced headless run again and reports the first event that differs."};
  cli.name("redlight replay");
  std::string tracePath, assetsDir, writePath;
  cli.add_option("TRACE", tracePath, "the trace of the run (its first line records how it was started)")
      ->required();
  cli.add_option("--assets", assetsDir, "resources root")->check(CLI::ExistingDirectory);
  cli.add_option("--write", writePath, "keep the replay's trace in this file (may be TRACE itself)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for a help request, with exit code 0; every other parse error becomes 2,
    // the code for bad usage.
    const int code = cli.exit(e, out, err);
    return code == 0 ? 0 : 2;
  }
  TraceLines recorded;
  std::string error;
  if (!ReadTrace(tracePath, recorded, error)) {
    err << "redlight replay: " << error << "\n";
    return 2;
  }
  PlayerOptions options;
  nlohmann::json run;
  // The order matters: an empty record is not parsed, and the options are built only from a record
  // that parsed, since ParseJson returns a value on failure.
  if (recorded.run.empty() || engine::ParseJson(recorded.run, run) || !OptionsFromRun(run, options, error)) {
    if (recorded.run.empty()) error = "its first line is no run record (traces of this build start with one)";
    err << "redlight replay: " << tracePath << ": " << error << "\n";
    return 2;
  }
  options.assetsDir = assetsDir;
  options.quiet = true;
  // The process id keeps replays running side by side from writing to the same temporary file.
  const std::filesystem::path temporary =
      std::filesystem::temp_directory_path() / fmt::format("redlight-replay-{}.jsonl", ::getpid());
  options.tracePath = writePath.empty() ? temporary.string() : writePath;
  int code = 0;
  {
    Player player(options);
    // A value from Start is an exit code that ends the run here; no value means the game should be
    // loaded and run.
    if (auto start = player.Start()) {
      code = *start;
    } else {
      GameSession game(player);
      code = game.Load() ? player.Run() : 1;
    }
  }
  TraceLines replayed;
  // The new trace is read only after a run that returned 0. When the run itself failed, error is
  // still empty and the message below gives no reason.
  const bool read = code == 0 && ReadTrace(options.tracePath, replayed, error);
  // Removed only after reading, and on failure too; a file named with --write is kept.
  if (writePath.empty()) std::filesystem::remove(temporary);
  if (!read) {
    err << "redlight replay: the replay did not run to its end"
        << (error.empty() ? std::string() : ": " + error) << "\n";
    return 1;
  }
  const size_t common = std::min(recorded.events.size(), replayed.events.size());
  for (size_t i = 0; i < common; ++i) {
    // Lines must match byte for byte, so a number written differently counts as a difference even
    // if the event is otherwise the same.
    if (recorded.events[i] == replayed.events[i]) continue;
    out << fmt::format("differs at event {} (line {} of {}):\n  recorded {}\n  replayed {}\n", i + 1,
                       recorded.eventLines[i], tracePath, Shown(recorded.events[i]),
                       Shown(replayed.events[i]));
    return 1;
  }
  if (recorded.events.size() != replayed.events.size()) {
    // Here the shared part is equal and one run is longer. With 10 recorded and 12 replayed
    // events, common is 10 and events[10] of the replay is the first extra one, reported as
    // differing after event 10.
    const bool longer = replayed.events.size() > recorded.events.size();
    out << fmt::format("differs after event {}: the {} ends there, the {} goes on with\n  {}\n", common,
                       longer ? "recorded run" : "replay", longer ? "replay" : "recorded run",
                       Shown(longer ? replayed.events[common] : recorded.events[common]));
    return 1;
  }
  nlohmann::json summary;
  engine::ParseJson(replayed.summary, summary);
  const std::string hash = summary.value("hash", "");
  // All events match, but a recording that was cut short cannot prove the runs end alike, so it is
  // not reported as identical.
  if (recorded.summary.empty()) {
    out << fmt::format(
        "differs at the end: the recorded run stopped before its summary (replay {}, {} events)\n", hash,
        replayed.events.size());
    return 1;
  }
  out << fmt::format("identical {} ({} events)\n", hash, replayed.events.size());
  return 0;
}

}  // namespace app
