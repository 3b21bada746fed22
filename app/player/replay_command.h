#pragma once
// `redlight replay TRACE [--assets DIR] [--write FILE]`: runs a traced headless run again from
// what its first line recorded (seed, flags, touch script, clock, stored preferences) and
// compares the two event sequences (every line but the run record, log lines and the summary).
// Prints "identical HASH (N events)", or the first event that differs with both versions.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// argv[0] is "replay". Returns 0 when identical, 1 when the runs differ or the replay cannot
// run, 2 for a bad flag or a trace that cannot be read.
int RunReplayCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// A trace read back: its run record, its hashed events (lines as written) and its summary.
struct TraceLines {
  std::string run;
  std::vector<std::string> events;
  std::vector<int> eventLines;  // where each event was in the file (from 1)
  std::string summary;          // empty when the run did not end (killed, cut short)
};
// Reads a trace; false with the reason (naming the file and line) when it cannot be read.
bool ReadTrace(const std::string& path, TraceLines& out, std::string& error);

}  // namespace app
