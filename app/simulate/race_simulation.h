#pragma once
// Plays one race headless with the autopilot, in a world of its own: the game from its loading
// screen, the campaign reduced to one level, the given seed, skill and reaction, stored
// preferences in memory and a fixed wall clock. The same build and job give the same row.
#include <cstdint>
#include <optional>
#include <string>

#include "app/simulate/race_row.h"

namespace app {

struct RaceJob {
  int32_t level = 1;
  uint32_t seed = 1;
  double skill = 1.0;
  double reaction = 0.0;
  bool operator==(const RaceJob&) const = default;
};

// A race not decided within this many frames (well past any level's countdown) is an error.
inline constexpr int64_t kMaxRaceFrames = 60 * 60 * 20;

// The race's row; nothing, with the reason in error, when the game cannot be set up for it (no
// such level, no assets) or the race is not decided within kMaxRaceFrames.
std::optional<RaceRow> SimulateRace(const RaceJob& job, const std::string& assetsDir, std::string& error);

}  // namespace app
