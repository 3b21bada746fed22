#pragma once
// The wall clock: today's date and time, UTC and local. A service so tests can fix the date.
#include <memory>

#include "engine/core/date_time.h"

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime UtcNow() const = 0;
  virtual DateTime Now() const = 0;  // local time

  // The installed clock (the system clock unless one was installed).
  static WallClock& Current();
  static void Install(std::unique_ptr<WallClock> clock);
  static void ResetToSystem();
};

class SystemWallClock : public WallClock {
 public:
  DateTime UtcNow() const override;
  DateTime Now() const override;
};

// A clock that stands still until told otherwise; local time is UTC plus a fixed offset.
class FakeWallClock : public WallClock {
 public:
  explicit FakeWallClock(DateTime utc = DateTime::FromDate(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc),
                         double localOffsetHours = 0.0)
      : _utc(utc), _offsetHours(localOffsetHours) {}
  DateTime UtcNow() const override { return _utc; }
  DateTime Now() const override {
    return DateTime(_utc.AddSeconds(_offsetHours * 3600.0).Ticks(), DateTimeKind::Local);
  }
  void Set(DateTime utc) { _utc = DateTime(utc.Ticks(), DateTimeKind::Utc); }
  void Advance(double seconds) { _utc = _utc.AddSeconds(seconds); }

 private:
  DateTime _utc;
  double _offsetHours;
};

}  // namespace engine
