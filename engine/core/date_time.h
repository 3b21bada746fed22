#pragma once
// A date and time as 100-ns ticks since 1 January of year 1, of UTC, local or unspecified kind.
#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 864'000'000'000;
  // Ticks of 1970-01-01T00:00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : _ticks(ticks), _kind(kind) {}
  // Fields out of range (month 13, day 0) are clamped into range.
  static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

  int64_t Ticks() const { return _ticks; }
  DateTimeKind Kind() const { return _kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday
  double ToUnixSeconds() const;

  DateTime AddTicks(int64_t ticks) const { return DateTime(_ticks + ticks, _kind); }
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  // Seconds from other to this.
  double SecondsSince(const DateTime& other) const;

  // Custom format with the tokens yyyy, yy, MM, dd, HH, mm, ss, fff; other characters are copied.
  // Format("yyMMddHHmm") of 2026-12-23 09:05 gives "2612230905".
  std::string Format(const std::string& pattern) const;
  // The date and time as a number in a yyMMddHHmm-style pattern (digits only).
  int64_t FormatNumber(const std::string& pattern) const;
  // Round-trip text "yyyy-MM-ddTHH:mm:ss.fffffff" (+ "Z" for UTC).
  std::string ToIsoString() const;

  auto operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }
  bool operator==(const DateTime& o) const { return _ticks == o._ticks; }

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
