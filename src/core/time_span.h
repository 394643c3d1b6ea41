// A length of time in ticks of 100 ns, the unit of every time in the client and on the wire.
#pragma once

#include <compare>
#include <cstdint>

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

  constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
  constexpr TimeSpan& operator+=(TimeSpan other) {
    _ticks += other._ticks;
    return *this;
  }
  constexpr TimeSpan& operator-=(TimeSpan other) {
    _ticks -= other._ticks;
    return *this;
  }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  int64_t _ticks = 0;
};

}  // namespace orbisk
