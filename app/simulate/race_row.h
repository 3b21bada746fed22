#pragma once
// One simulated race as a CSV row: which race it was (level, seed, autopilot skill and reaction)
// and how it went. Rows of many runs concatenate into one file, so a header line may repeat.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class RaceOutcome { Won, Caught, TimedOut };

// "won", "caught", "timed out".
const char* ToString(RaceOutcome outcome);

struct RaceRow {
  int32_t level = 1;
  uint32_t seed = 1;
  double skill = 1.0;     // the autopilot's chance of noticing each warning
  double reaction = 0.0;  // its seconds from the warning to letting go
  RaceOutcome outcome = RaceOutcome::TimedOut;
  double finishTime = 0.0;   // countdown seconds used when the race was decided
  int32_t bots = 0;          // bots at the start
  int32_t botsFinished = 0;  // of them, across the line when the race was decided
  int32_t botsShot = 0;      // of them, caught on red by then
  int32_t redsSurvived = 0;  // red lights the player lived through

  static constexpr std::string_view kHeader =
      "level,seed,skill,reaction,outcome,finish_time,bots,bots_finished,bots_shot,reds_survived";

  // The row without its newline; numbers in the invariant form, finish time in milliseconds'
  // precision.
  std::string Csv() const;
  // Parses one row; nothing, with the reason in error, for a malformed one.
  static std::optional<RaceRow> Parse(std::string_view line, std::string& error);
  bool operator==(const RaceRow&) const = default;
};

// A seed: decimal digits within 32 unsigned bits, nothing else.
bool ParseSeed(std::string_view text, uint32_t& out);

// Reads the rows of a CSV file (header lines are skipped wherever they are); false with the
// reason (naming the file and line) when it cannot be read or a row is malformed.
bool ReadRaceRows(const std::string& path, std::vector<RaceRow>& rows, std::string& error);

}  // namespace app
