/*
 * Derives a run's dates from engine time instead of the system clock. UtcNow adds the unscaled
 * seconds as 100-ns ticks to the start, so 1.5 s adds 15,000,000; Now shifts that by the fixed
 * local offset.
 */
#include "app/player/run_clock.h"

#include <cmath>

#include "engine/core/time.h"

namespace app {

RunClock::RunClock(int64_t startUtcTicks, int64_t localOffsetSeconds)
    : _start(startUtcTicks), _offset(localOffsetSeconds) {}

engine::DateTime RunClock::UtcNow() const {
  const auto elapsed = static_cast<int64_t>(std::llround(engine::Time::UnscaledTime() * 1e7));
  return engine::DateTime(_start + elapsed, engine::DateTimeKind::Utc);
}

engine::DateTime RunClock::Now() const {
  return engine::DateTime(UtcNow().Ticks() + _offset * engine::DateTime::kTicksPerSecond,
                          engine::DateTimeKind::Local);
}

int64_t RunClock::SystemLocalOffset() {
  engine::SystemWallClock system;
  const int64_t ticks = system.Now().Ticks() - system.UtcNow().Ticks();
  // The two reads are a moment apart: round to the minute, as time zones are.
  const int64_t minute = 60 * engine::DateTime::kTicksPerSecond;
  // Adding half a minute away from zero makes the truncating division round to nearest: 3599.9 s
  // becomes 60 minutes, then 3600 s.
  return (ticks + (ticks >= 0 ? minute / 2 : -minute / 2)) / minute * 60;
}

}  // namespace app
