// A length of time in ticks of 100 ns, the unit of every time in the client and on the wire.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace orbisk {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms * kTicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan(seconds * kTicksPerSecond); }
  static constexpr TimeSpan FromMinutes(int64_t minutes) { return TimeSpan(minutes * kTicksPerMinute); }
  static constexpr TimeSpan FromHours(int64_t hours) { return TimeSpan(hours * kTicksPerHour); }
  static constexpr TimeSpan FromDays(int64_t days) { return TimeSpan(days * kTicksPerDay); }
  // Fractional seconds, dropped below a tick; saturates beyond the range. ArgumentError for NaN.
  static TimeSpan FromSecondsF(double seconds);

  constexpr int64_t Ticks() const { return _ticks; }
  // The parts, each truncated towards zero and carrying the sign: 1 day 2 hours reads Days 1, Hours 2.
  constexpr int64_t Days() const { return _ticks / kTicksPerDay; }
  constexpr int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }

  // Sums and differences saturate at the range's ends: times come from outside and may be anything.
  constexpr TimeSpan operator-() const { return TimeSpan(Sub(0, _ticks)); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(Add(_ticks, other._ticks)); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(Sub(_ticks, other._ticks)); }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  static constexpr int64_t Add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMax : kMin;
    return sum;
  }
  static constexpr int64_t Sub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kMax : kMin;
    return difference;
  }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  static constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  static constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t _ticks = 0;
};

}  // namespace orbisk
