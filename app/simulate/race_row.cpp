/*
 * Turns a race result into one line of ten comma-separated fields and back, and loads whole files
 * of such lines. Parse splits the line first and then checks the fields in column order, so the
 * error tells about the first bad one; ReadRaceRows puts the path and line number in front of that
 * reason. Rows are appended to the caller's vector as they are read, so a failure partway leaves
 * the earlier rows in it.
 */
#include "app/simulate/race_row.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/core/number_text.h"

namespace app {
namespace {

constexpr size_t kColumns = 10;
constexpr size_t kMaxLineBytes = 4096;
// Also keeps the sum of bots_finished and bots_shot in Parse at 2000000 or less, well inside
// int32_t.
constexpr int32_t kMaxCount = 1000000;

// Splits at commas; false when the count is not kColumns.
bool Split(std::string_view line, std::array<std::string_view, kColumns>& out) {
  size_t column = 0;
  while (true) {
    const size_t comma = line.find(',');
    // Tested before the store, so an eleventh field returns false instead of writing past the end
    // of the array.
    if (column == kColumns) return false;
    out[column++] = line.substr(0, comma);
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return column == kColumns;
}

bool Count(std::string_view text, int32_t min, int32_t& out) {
  const std::optional<int32_t> value = engine::ParseInt32(text);
  if (!value || *value < min || *value > kMaxCount) return false;
  out = *value;
  return true;
}

bool Number(std::string_view text, double max, double& out) {
  const std::optional<double> value = engine::ParseDouble(text);
  // NaN compares false with both bounds and would slip through them, hence the isfinite test.
  if (!value || !std::isfinite(*value) || *value < 0.0 || *value > max) return false;
  out = *value;
  return true;
}

}  // namespace

bool ParseSeed(std::string_view text, uint32_t& out) {
  uint32_t value = 0;
  // For an unsigned type from_chars takes no sign and skips no spaces. It stops at the first
  // character that is not a digit, so "12x" fails on the end pointer, while 4294967296 fails on
  // ec.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

const char* ToString(RaceOutcome outcome) {
  switch (outcome) {
    case RaceOutcome::Won: return "won";
    case RaceOutcome::Caught: return "caught";
    case RaceOutcome::TimedOut: return "timed out";
  }
  return "timed out";
}

std::string RaceRow::Csv() const {
  // The order must match kHeader and the indexes c[0] to c[9] in Parse. The finish time is
  // rounded, so 12.34567 is written as 12.346 and a row read back need not equal the one it came
  // from.
  return fmt::format("{},{},{},{},{},{:.3f},{},{},{},{}", level, seed, engine::ToInvariant(skill),
                     engine::ToInvariant(reaction), ToString(outcome), finishTime, bots, botsFinished,
                     botsShot, redsSurvived);
}

std::optional<RaceRow> RaceRow::Parse(std::string_view line, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::array<std::string_view, kColumns> c;
  if (!Split(line, c)) {
    error = fmt::format("a row has {} comma-separated columns ({})", kColumns, kHeader);
    return std::nullopt;
  }
  RaceRow row;
  const auto bad = [&](const char* column, std::string_view text) {
    error = fmt::format("{} \"{}\" is out of range or not a number", column, text.substr(0, 40));
    return std::nullopt;
  };
  if (!Count(c[0], 1, row.level)) return bad("level", c[0]);
  if (!ParseSeed(c[1], row.seed)) return bad("seed", c[1]);
  if (!Number(c[2], 1.0, row.skill)) return bad("skill", c[2]);
  if (!Number(c[3], 5.0, row.reaction)) return bad("reaction", c[3]);
  if (c[4] == "won") {
    row.outcome = RaceOutcome::Won;
  } else if (c[4] == "caught") {
    row.outcome = RaceOutcome::Caught;
  } else if (c[4] == "timed out") {
    row.outcome = RaceOutcome::TimedOut;
  } else {
    error = fmt::format("outcome \"{}\" is none of won, caught, timed out", c[4].substr(0, 40));
    return std::nullopt;
  }
  if (!Number(c[5], 1e6, row.finishTime)) return bad("finish_time", c[5]);
  if (!Count(c[6], 0, row.bots)) return bad("bots", c[6]);
  if (!Count(c[7], 0, row.botsFinished)) return bad("bots_finished", c[7]);
  if (!Count(c[8], 0, row.botsShot)) return bad("bots_shot", c[8]);
  if (!Count(c[9], 0, row.redsSurvived)) return bad("reds_survived", c[9]);
  // A bot either finishes or is shot: 6 finished and 5 shot out of 10 bots is refused, although
  // each count is valid alone.
  if (row.botsFinished + row.botsShot > row.bots) {
    error = fmt::format("bots_finished {} and bots_shot {} are more than the {} bots", row.botsFinished,
                        row.botsShot, row.bots);
    return std::nullopt;
  }
  return row;
}

bool ReadRaceRows(const std::string& path, std::vector<RaceRow>& rows, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot read the file", path);
    return false;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and header lines count too, so the number in an error is the line's real place in the
    // file.
    ++number;
    if (line.size() > kMaxLineBytes) {
      error = fmt::format("{}:{}: the line is longer than {} bytes", path, number, kMaxLineBytes);
      return false;
    }
    std::string_view text = line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // The carriage return has to be gone by now, or a header from a file with CRLF line ends would
    // not match and would be parsed as a row.
    if (text.empty() || text == RaceRow::kHeader) continue;
    std::string reason;
    std::optional<RaceRow> row = RaceRow::Parse(text, reason);
    if (!row) {
      error = fmt::format("{}:{}: {}", path, number, reason);
      return false;
    }
    rows.push_back(*row);
  }
  return true;
}

}  // namespace app
