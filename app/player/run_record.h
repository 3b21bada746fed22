#pragma once
// What a traced run was started with, as the trace's first line ("run") records it: the seed,
// the flags that steer the game, the touch script's text, the wall clock's start and the stored
// preferences the run began with. `redlight replay` turns it back into the options of the same
// run.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/player/player_options.h"

namespace engine {
class PreferenceStore;
}

namespace app {

class TouchScript;

// The "run" line's fields for a run with these options, script, clock start (100-ns UTC ticks
// and the local offset in seconds) and store at its start.
nlohmann::json DescribeRun(const PlayerOptions& options, const TouchScript& script, int64_t clockTicks,
                           int64_t localOffsetSeconds, const engine::PreferenceStore& store);

// The options that run a recorded run again headless, in memory, with its script, clock and
// stored preferences. False, with the reason, for a line that is no run record, a damaged one,
// or a run that cannot be replayed exactly (frames of measured length).
bool OptionsFromRun(const nlohmann::json& run, PlayerOptions& out, std::string& error);

}  // namespace app
