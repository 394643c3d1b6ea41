// A moment as ticks of 100 ns since 0001-01-01 00:00, in the proleptic Gregorian calendar.
//
// Times on the wire and in the game's rules are UTC. A DateTime carries no zone of its own: ITimeZone turns a UTC
// moment into the local one for display. The range is 0001-01-01 to 9999-12-31 23:59:59.9999999.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/enum_names.h"
#include "core/time_span.h"

namespace orbisk {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
ORBISK_ENUM_NAMES(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // ArgumentOutOfRangeError outside the range.
  explicit DateTime(int64_t ticks);
  // ArgumentOutOfRangeError for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(kMaxTicks); }
  static DateTime FromUnixMilliseconds(int64_t ms);
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromSystemTime(std::chrono::system_clock::time_point time);

  constexpr int64_t Ticks() const { return _ticks; }
  int64_t ToUnixMilliseconds() const;
  int64_t ToUnixSeconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }
  orbisk::DayOfWeek DayOfWeek() const { return static_cast<orbisk::DayOfWeek>((_ticks / kTicksPerDay + 1) % 7); }
  int DayOfYear() const;
  DateTime Date() const { return DateTime(_ticks - _ticks % kTicksPerDay); }
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % kTicksPerDay); }

  static bool IsLeapYear(int year);
  // ArgumentOutOfRangeError for a month outside 1 to 12.
  static int DaysInMonth(int year, int month);

  // ArgumentOutOfRangeError when the result leaves the range.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
  friend constexpr auto operator<=>(DateTime, DateTime) = default;

  // Custom date and time patterns: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, f to fffffff, tt, with
  // 'quoted' literals and \ escapes; "/" and ":" are written as they are. FormatError for names of days or months
  // (MMM, ddd), which belong to a language.
  std::string ToString(std::string_view pattern) const;

 private:
  int64_t _ticks = 0;
};

}  // namespace orbisk
