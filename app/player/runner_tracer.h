#pragma once
// Traces the runners of a race: caught in a search, killed, won, each once per runner. Polls the
// race's runners once per frame (tool runs only), since bots leave the race's list when shot.
#include <vector>

#include "engine/core/ref.h"

namespace MiniGames::RedLight::Scripts {
class RedLightLevelController;
class RedLightRunner;
}  // namespace MiniGames::RedLight::Scripts

namespace app {

class TraceWriter;

class RunnerTracer {
 public:
  explicit RunnerTracer(TraceWriter& trace) : _trace(trace) {}
  // Forgets the runners of the previous level.
  void Reset() { _runners.clear(); }
  void Poll(MiniGames::RedLight::Scripts::RedLightLevelController& race);

 private:
  struct Traced {
    engine::Ref<MiniGames::RedLight::Scripts::RedLightRunner> runner;
    int id;
    bool player, caught, killed, won;
  };
  void Track(MiniGames::RedLight::Scripts::RedLightRunner* runner, bool player);

  TraceWriter& _trace;
  std::vector<Traced> _runners;
};

}  // namespace app
