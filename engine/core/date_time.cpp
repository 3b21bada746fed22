/*
 * Turns ticks into calendar fields and back by way of a day number, day 0 being 0001-01-01.
 * FromDate clamps its fields, counts days with DaysFromCivil and adds the time of day; the date
 * getters and Format undo this with CivilFromDays, while the time getters need only division and
 * remainder. The kind is carried along but converts nothing, so differences between UTC and local
 * values compare raw ticks.
 */
#include "engine/core/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithms, which count
// from 1970-01-01; that day is day 719162 here).
constexpr int64_t kDaysTo1970 = 719162;

// Years run from 1 March, so the leap day falls last and one formula fits the month lengths. An
// era is 400 years, or 146097 days. For 0001-01-01 the day of the era is 306, and 306 - 719468 +
// 719162 = 0.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + kDaysTo1970;
}

struct Civil {
  int64_t year;
  int month, day;
};

Civil CivilFromDays(int64_t days) {
  const int64_t z = days - kDaysTo1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives 0 to 399; the last term keeps the era's
  // final day, 146096, in year 399 instead of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

int DaysInMonth(int64_t y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second, int ms,
                            DateTimeKind kind) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // Needs the clamped year and month, which index the month table: 31 February 2023 becomes the
  // 28th.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  const int64_t days = DaysFromCivil(year, month, day);
  const int64_t seconds = days * 86400 + int64_t{std::clamp(hour, 0, 23)} * 3600 +
                          int64_t{std::clamp(minute, 0, 59)} * 60 + std::clamp(second, 0, 59);
  return DateTime(seconds * kTicksPerSecond + int64_t{std::clamp(ms, 0, 999)} * kTicksPerMillisecond, kind);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  // The epoch is added as an integer, so the double carries only the offset from 1970.
  return DateTime(kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)), kind);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(_ticks / kTicksPerDay).year); }
int DateTime::Month() const { return CivilFromDays(_ticks / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(_ticks / kTicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(_ticks / (3600 * kTicksPerSecond) % 24); }
int DateTime::Minute() const { return static_cast<int>(_ticks / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }
// Day 0 is a Monday, hence the + 1: for 1970-01-01, 719163 % 7 = 4, a Thursday.
int DateTime::DayOfWeek() const { return static_cast<int>((_ticks / kTicksPerDay + 1) % 7); }

double DateTime::ToUnixSeconds() const {
  return static_cast<double>(_ticks - kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

double DateTime::SecondsSince(const DateTime& other) const {
  return static_cast<double>(_ticks - other._ticks) / static_cast<double>(kTicksPerSecond);
}

std::string DateTime::Format(const std::string& p) const {
  const Civil c = CivilFromDays(_ticks / kTicksPerDay);
  std::string out;
  size_t i = 0;
  auto starts = [&](const char* token) {
    // Near the pattern's end compare sees fewer characters than the token has, which counts as no
    // match.
    return p.compare(i, std::char_traits<char>::length(token), token) == 0;
  };
  while (i < p.size()) {
    // Tried before yy, which would otherwise match twice and print 2026 as 2626.
    if (starts("yyyy")) {
      out += fmt::format("{:04}", c.year);
      i += 4;
    } else if (starts("yy")) {
      out += fmt::format("{:02}", c.year % 100);
      i += 2;
    } else if (starts("MM")) {
      out += fmt::format("{:02}", c.month);
      i += 2;
    } else if (starts("dd")) {
      out += fmt::format("{:02}", c.day);
      i += 2;
    } else if (starts("HH")) {
      out += fmt::format("{:02}", Hour());
      i += 2;
    } else if (starts("mm")) {
      out += fmt::format("{:02}", Minute());
      i += 2;
    } else if (starts("ss")) {
      out += fmt::format("{:02}", Second());
      i += 2;
    } else if (starts("fff")) {
      out += fmt::format("{:03}", Millisecond());
      i += 3;
    } else {
      out += p[i];
      ++i;
    }
  }
  return out;
}

// Leading zeros vanish: yyMMdd of 2009-01-05 gives 90105. The 17 digits of yyyyMMddHHmmssfff still
// fit an int64_t.
int64_t DateTime::FormatNumber(const std::string& pattern) const {
  int64_t value = 0;
  for (char ch : Format(pattern))
    if (ch >= '0' && ch <= '9') value = value * 10 + (ch - '0');
  return value;
}

// Local and unspecified values both end without a suffix, so the text does not tell them apart.
std::string DateTime::ToIsoString() const {
  return Format("yyyy-MM-ddTHH:mm:ss") + fmt::format(".{:07}", _ticks % kTicksPerSecond) +
         (_kind == DateTimeKind::Utc ? "Z" : "");
}

}  // namespace engine
