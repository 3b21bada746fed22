#pragma once
// A length of time in 100-ns ticks, the unit DateTime counts in. Components (Days, Hours, Minutes,
// Seconds) take the sign of the span; totals are fractional.
#include <compare>
#include <cstdint>

#include "engine/core/date_time.h"

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = DateTime::kTicksPerDay;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  // Rounded to the nearest tick.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
  static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
  static constexpr TimeSpan Zero() { return TimeSpan(0); }

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr int32_t Days() const { return static_cast<int32_t>(_ticks / kTicksPerDay); }
  constexpr int32_t Hours() const { return static_cast<int32_t>(_ticks / kTicksPerHour % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>(_ticks / kTicksPerMinute % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>(_ticks / kTicksPerSecond % 60); }
  double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
  double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }

 private:
  int64_t _ticks = 0;
};

// The time from b to a (negative when a is earlier); kinds are not converted.
inline TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.Ticks() - b.Ticks()); }
inline DateTime operator+(const DateTime& a, TimeSpan span) { return a.AddTicks(span.Ticks()); }

}  // namespace engine
