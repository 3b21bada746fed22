/*
 * Serves the installed WallClock from a WorldLocal slot, with a SystemWallClock in place of null,
 * and reads the system's UTC and local time.
 */
#include "engine/services/wall_clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/world_local.h"

namespace engine {
namespace {
std::unique_ptr<WallClock>& Installed() {
  static WorldLocal<ServiceSlot<WallClock, SystemWallClock>> slot;
  return slot.Get().service;
}
}  // namespace

WallClock& WallClock::Current() { return *Installed(); }
void WallClock::Install(std::unique_ptr<WallClock> clock) {
  Installed() = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}
void WallClock::ResetToSystem() { Installed() = std::make_unique<SystemWallClock>(); }

DateTime SystemWallClock::UtcNow() const {
  using namespace std::chrono;
  // Ten ticks make a microsecond: 1.5 s after the epoch is 1,500,000 us, or 15,000,000 ticks.
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return DateTime(DateTime::kUnixEpochTicks + since * 10, DateTimeKind::Utc);
}

DateTime SystemWallClock::Now() const {
  const DateTime utc = UtcNow();
  const std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm local{};
  localtime_r(&t, &local);
  // The offset is added to utc, not rebuilt from the tm fields, which would lose the fraction of a
  // second.
  return DateTime(utc.AddSeconds(static_cast<double>(local.tm_gmtoff)).Ticks(), DateTimeKind::Local);
}

}  // namespace engine
