#pragma once
// What a balancing run plays: every level × skill × reaction × seed, in that order, and the
// parsers of the command line's lists ("1-3,7", "0.5,0.8,0.95", "1001-2000").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/simulate/race_simulation.h"

namespace app {

struct SimulationPlan {
  // Beyond this many races a run is a mistake of the command line, not a sweep.
  static constexpr uint64_t kMaxRaces = 50'000'000;

  std::vector<int32_t> levels{1};
  std::vector<double> skills{1.0};
  std::vector<double> reactions{0.0};
  uint32_t firstSeed = 1, lastSeed = 1;

  uint64_t size() const;
  // The job of the given index: levels outermost, seeds innermost.
  RaceJob Job(uint64_t index) const;
};

// Levels: comma-separated IDs or ranges "A-B" (A ≤ B), at least 1; duplicates are dropped and
// the order kept.
bool ParseLevelList(std::string_view text, std::vector<int32_t>& out, std::string& error);
// Comma-separated numbers within [min, max]; duplicates dropped.
bool ParseNumberList(std::string_view text, double min, double max, std::vector<double>& out,
                     std::string& error);
// "A-B" with A ≤ B, or one seed "A".
bool ParseSeedRange(std::string_view text, uint32_t& first, uint32_t& last, std::string& error);

}  // namespace app
