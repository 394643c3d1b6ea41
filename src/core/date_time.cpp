/*
 * Converts between a tick count that starts at 0001-01-01 and calendar fields, Unix time, the
 * system clock and text. Calendar work is left to std::chrono, whose days count from 1970, so a
 * fixed number of days is added or taken away at each crossing. The tick constructor guards the
 * range for the factories and the sums; the constructor from calendar fields checks each field
 * instead.
 */
#include "core/date_time.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/numeric.h"

namespace orbisk {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;

std::chrono::year_month_day CivilDate(int64_t ticks) {
  // Ticks are never negative here, so the division drops the time of day and leaves whole days
  // since 0001-01-01.
  return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(ticks / kTicksPerDay - kDaysToUnixEpoch)));
}

[[noreturn]] void ThrowOutOfRange(const char* param, int64_t value) {
  throw ArgumentOutOfRangeError(param, std::to_string(value), "The moment lies outside the calendar's range");
}

}  // namespace

TimeSpan TimeSpan::FromSecondsF(double seconds) {
  if (std::isnan(seconds)) throw ArgumentError("A time span cannot be NaN", "seconds");
  // Casting a double beyond the integer's range is undefined in C++, hence the saturating cast;
  // NaN has no tick count and is refused above.
  return TimeSpan(SaturatingCast<int64_t>(seconds * kTicksPerSecond));
}

DateTime::DateTime(int64_t ticks) : _ticks(ticks) {
  // Both ends, 0 and kMaxTicks, are valid moments.
  if (ticks < 0 || ticks > kMaxTicks) ThrowOutOfRange("ticks", ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (year < 1 || year > 9999) ThrowOutOfRange("year", year);
  if (month < 1 || month > 12) ThrowOutOfRange("month", month);
  // The year and month are checked first because the month's length depends on both: 29 February
  // passes for 2024 and fails for 2023.
  if (day < 1 || day > DaysInMonth(year, month)) ThrowOutOfRange("day", day);
  if (hour < 0 || hour > 23) ThrowOutOfRange("hour", hour);
  if (minute < 0 || minute > 59) ThrowOutOfRange("minute", minute);
  if (second < 0 || second > 59) ThrowOutOfRange("second", second);
  if (millisecond < 0 || millisecond > 999) ThrowOutOfRange("millisecond", millisecond);
  std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
  // For 1970-01-01 the chrono count is 0, so `days` is 719162.
  int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kDaysToUnixEpoch;
  _ticks = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
           millisecond * kTicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  // The limits are divided down to milliseconds instead of multiplying `ms` up, because the
  // product could overflow before it was tested.
  if (ms < -kUnixEpochTicks / kTicksPerMillisecond || ms > (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond)
    ThrowOutOfRange("ms", ms);
  return DateTime(kUnixEpochTicks + ms * kTicksPerMillisecond);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  if (seconds < -kUnixEpochTicks / kTicksPerSecond || seconds > (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond)
    ThrowOutOfRange("seconds", seconds);
  return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond);
}

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point time) {
  // The cast drops whatever part of the clock's time is finer than a tick.
  auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
      time.time_since_epoch());
  return DateTime(kUnixEpochTicks + ticks.count());
}

// Rounded towards the past, so that a moment before 1970 still names the millisecond it lies in.
int64_t DateTime::ToUnixMilliseconds() const {
  int64_t t = _ticks - kUnixEpochTicks;
  // Integer division rounds towards zero, so negative values are rounded up in size first: one
  // tick before 1970 gives -1, not 0.
  return t >= 0 ? t / kTicksPerMillisecond : -((-t + kTicksPerMillisecond - 1) / kTicksPerMillisecond);
}
int64_t DateTime::ToUnixSeconds() const {
  int64_t t = _ticks - kUnixEpochTicks;
  return t >= 0 ? t / kTicksPerSecond : -((-t + kTicksPerSecond - 1) / kTicksPerSecond);
}

int DateTime::Year() const { return static_cast<int>(CivilDate(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(_ticks).day())); }

int DateTime::DayOfYear() const {
  auto date = CivilDate(_ticks);
  auto first = std::chrono::sys_days(date.year() / std::chrono::January / 1);
  // The difference counts from 0, so 1 January needs the added 1; 31 December gives 365, or 366 in
  // a leap year.
  return static_cast<int>((std::chrono::sys_days(date) - first).count()) + 1;
}

bool DateTime::IsLeapYear(int year) { return std::chrono::year(year).is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) ThrowOutOfRange("month", month);
  auto last = std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / std::chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

DateTime DateTime::operator+(TimeSpan span) const {
  int64_t ticks = span.Ticks();
  // For a positive span the room left is compared before adding, so that a huge span cannot
  // overflow the sum.
  if ((ticks > 0 && _ticks > kMaxTicks - ticks) || (ticks < 0 && _ticks < -ticks)) ThrowOutOfRange("span", ticks);
  return DateTime(_ticks + ticks);
}

DateTime DateTime::operator-(TimeSpan span) const {
  // The smallest 64-bit value has no positive counterpart, so it is refused before the sign is
  // turned.
  if (span.Ticks() == INT64_MIN) ThrowOutOfRange("span", span.Ticks());
  return *this + TimeSpan(-span.Ticks());
}

// Reads the pattern as runs of one repeated character, and the run's length selects the width.
// Quotes and the backslash set the position themselves and skip the common step at the loop's end.
std::string DateTime::ToString(std::string_view pattern) const {
  auto date = CivilDate(_ticks);
  int year = static_cast<int>(date.year());
  int month = static_cast<int>(static_cast<unsigned>(date.month()));
  int day = static_cast<int>(static_cast<unsigned>(date.day()));
  auto padded = [](int64_t value, size_t width) {
    std::string text = std::to_string(value);
    // The width is a minimum and nothing is cut off: the year 2024 under "yyy" still gives 2024.
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
  };
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    // Names of days and months belong to a language, which this layer does not know.
    if (run > 2 && std::string_view("MdHhms").find(c) != std::string_view::npos)
      throw FormatError("Unsupported date pattern: \"" + std::string(pattern) + "\"");
    switch (c) {
      // One or two letters give the year within its century: 2005 is "5" under "y", "05" under
      // "yy" and "2005" under "yyyy".
      case 'y': out += run <= 2 ? padded(year % 100, run) : padded(year, run); break;
      case 'M': out += padded(month, run); break;
      case 'd': out += padded(day, run); break;
      case 'H': out += padded(Hour(), run); break;
      // On the 12-hour clock both 0 and 12 print as 12, and 15 prints as 3.
      case 'h': out += padded(Hour() % 12 == 0 ? 12 : Hour() % 12, run); break;
      case 'm': out += padded(Minute(), run); break;
      case 's': out += padded(Second(), run); break;
      case 'f': {
        // A second's fraction has seven digits, so a longer run still prints seven.
        size_t digits = std::min<size_t>(run, 7);
        int64_t fraction = _ticks % kTicksPerSecond;
        // Extra digits are cut, not rounded: a fraction of 1234567 under "fff" is divided four
        // times and gives 123.
        for (size_t k = digits; k < 7; ++k) fraction /= 10;
        out += padded(fraction, digits);
        break;
      }
      case 't': out += run == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM"); break;
      case '\'':
      case '"': {
        size_t close = pattern.find(c, i + 1);
        // A quote that is never closed takes the rest of the pattern as literal text.
        if (close == std::string_view::npos) close = pattern.size();
        out.append(pattern.substr(i + 1, close - i - 1));
        i = std::min(close + 1, pattern.size());
        continue;
      }
      case '\\':
        // A backslash at the very end adds nothing, and the step of two then ends the loop.
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        i += 2;
        continue;
      // Other characters, such as '-' or ':', are copied as often as they occur.
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

}  // namespace orbisk
