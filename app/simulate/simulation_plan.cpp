/*
 * Maps a race index to one combination of level, skill, reaction and seed, and parses the command
 * line's lists that define these. Each parser works on local values and assigns its outputs only
 * on success, so after a failure the caller's values are unchanged and error holds the reason.
 */
#include "app/simulate/simulation_plan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/simulate/race_row.h"
#include "engine/core/number_text.h"

namespace app {
namespace {

constexpr int32_t kMaxLevel = 1000000;
constexpr size_t kMaxListItems = 1000;

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t comma = text.find(',');
    // Without a comma, substr takes the whole rest. Empty parts are kept: "1,,3" gives three parts
    // and an empty text gives one.
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text.substr(0, 40)); }

}  // namespace

uint64_t SimulationPlan::size() const {
  // Widened to 64 bits before the arithmetic: seeds 0 to 4294967295 are 4294967296 values, which
  // would wrap to 0 in 32 bits. With lists of at most 1000 items, as the parsers allow, the
  // product fits as well.
  return static_cast<uint64_t>(levels.size()) * skills.size() * reactions.size() *
         (static_cast<uint64_t>(lastSeed) - firstSeed + 1);
}

// Reads the index like a number whose fastest digit is the seed, then reaction, skill and level.
// With levels 1 and 2, skills 0.5 and 0.8, one reaction and seeds 1 to 3, index 10 gives seed 2
// (10 % 3 = 1) and leaves 3; the skill is 0.8 (3 % 2 = 1), which leaves 1, so level 2. No list may
// be empty, since each size is a divisor.
RaceJob SimulationPlan::Job(uint64_t index) const {
  const uint64_t seeds = static_cast<uint64_t>(lastSeed) - firstSeed + 1;
  RaceJob job;
  job.seed = static_cast<uint32_t>(firstSeed + index % seeds);
  index /= seeds;
  job.reaction = reactions[index % reactions.size()];
  index /= reactions.size();
  job.skill = skills[index % skills.size()];
  index /= skills.size();
  job.level = levels[index % levels.size()];
  return job;
}

bool ParseLevelList(std::string_view text, std::vector<int32_t>& out, std::string& error) {
  std::vector<int32_t> levels;
  for (const std::string_view part : SplitCommas(text)) {
    const size_t dash = part.find('-');
    const std::optional<int32_t> first = engine::ParseInt32(part.substr(0, dash));
    // A single level is a range that ends where it starts.
    const std::optional<int32_t> last =
        dash == std::string_view::npos ? first : engine::ParseInt32(part.substr(dash + 1));
    if (!first || !last || *first < 1 || *last > kMaxLevel || *first > *last) {
      error = fmt::format("{} is no level or range of levels (like 3 or 1-7, from 1 to {})", Quoted(part),
                          kMaxLevel);
      return false;
    }
    // Tested before the loop, on the full length of the range with duplicates included. With no
    // levels yet, 1-1000 gives 0 + 999 and passes, while 1-1001 gives 1000 and is refused.
    if (levels.size() + static_cast<size_t>(*last - *first) >= kMaxListItems) {
      error = fmt::format("more than {} levels", kMaxListItems);
      return false;
    }
    for (int32_t level = *first; level <= *last; ++level)
      if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
  }
  out = std::move(levels);
  return true;
}

bool ParseNumberList(std::string_view text, double min, double max, std::vector<double>& out,
                     std::string& error) {
  std::vector<double> values;
  const std::vector<std::string_view> parts = SplitCommas(text);
  if (parts.size() > kMaxListItems) {
    error = fmt::format("more than {} values", kMaxListItems);
    return false;
  }
  for (const std::string_view part : parts) {
    const std::optional<double> value = engine::ParseDouble(part);
    if (!value || !std::isfinite(*value) || *value < min || *value > max) {
      error = fmt::format("{} is no number from {} to {}", Quoted(part), min, max);
      return false;
    }
    // Compares the parsed values, not their text, so 0.5 and 0.50 are one entry and their races
    // are not played twice.
    if (std::find(values.begin(), values.end(), *value) == values.end()) values.push_back(*value);
  }
  out = std::move(values);
  return true;
}

bool ParseSeedRange(std::string_view text, uint32_t& first, uint32_t& last, std::string& error) {
  const size_t dash = text.find('-');
  uint32_t a = 0, b = 0;
  // The split is at the first dash, so "1-2-3" fails because ParseSeed refuses "2-3". A lone "7"
  // sets both ends to 7 through the comma expression.
  const bool read = ParseSeed(text.substr(0, dash), a) &&
                    (dash == std::string_view::npos ? (b = a, true) : ParseSeed(text.substr(dash + 1), b));
  if (!read || a > b) {
    error = fmt::format("{} is no seed range (like 1-1000: from A to B, A at most B, seeds from 0 to {})",
                        Quoted(text), UINT32_MAX);
    return false;
  }
  first = a;
  last = b;
  return true;
}

}  // namespace app
