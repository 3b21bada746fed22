#pragma once
// The wall clock of a headless run: a start instant plus the run's unscaled time. A headless run
// steps frames faster than real time; on this clock its dates move with the game it plays, and
// the same start gives the same dates, so a traced run can be replayed to the same events.
#include <cstdint>

#include "engine/services/wall_clock.h"

namespace app {

class RunClock : public engine::WallClock {
 public:
  // startUtcTicks: 100-ns ticks (UTC); localOffsetSeconds: local time minus UTC.
  RunClock(int64_t startUtcTicks, int64_t localOffsetSeconds);
  engine::DateTime UtcNow() const override;
  engine::DateTime Now() const override;

  int64_t startTicks() const { return _start; }
  int64_t localOffsetSeconds() const { return _offset; }
  // The system's local time minus UTC now, in whole seconds.
  static int64_t SystemLocalOffset();

 private:
  int64_t _start;
  int64_t _offset;
};

}  // namespace app
