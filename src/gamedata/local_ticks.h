// LocalTicks: a point in time, or a duration, on the server's scale: 100-nanosecond ticks since 1 January of year 1,
// UTC. The snapshot's server time, timer starts and ends and update stamps all use it.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "core/time_span.h"

namespace orbisk {

class LocalTicks {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static const LocalTicks Zero;

  constexpr LocalTicks() = default;
  constexpr explicit LocalTicks(std::int64_t ticks) : _ticks(ticks) {}

  constexpr std::int64_t Ticks() const noexcept { return _ticks; }
  constexpr orbisk::TimeSpan TimeSpan() const noexcept { return orbisk::TimeSpan(_ticks); }
  // Whole seconds, a half rounded to the even neighbour.
  std::int64_t TotalSeconds() const noexcept;

  // Saturating at the range's ends, since the server's stamps may be anything.
  constexpr LocalTicks Subtract(LocalTicks other) const noexcept {
    return LocalTicks(orbisk::TimeSpan::Sub(_ticks, other._ticks));
  }
  constexpr LocalTicks Add(orbisk::TimeSpan span) const noexcept {
    return LocalTicks(orbisk::TimeSpan::Add(_ticks, span.Ticks()));
  }
  constexpr LocalTicks Subtract(orbisk::TimeSpan span) const noexcept {
    return LocalTicks(orbisk::TimeSpan::Sub(_ticks, span.Ticks()));
  }
  constexpr LocalTicks AddSeconds(std::int64_t seconds) const noexcept {
    std::int64_t span = 0;
    if (__builtin_mul_overflow(seconds, TicksPerSecond, &span)) {
      span = seconds > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return LocalTicks(orbisk::TimeSpan::Add(_ticks, span));
  }
  constexpr LocalTicks SubtractSeconds(std::uint64_t seconds) const noexcept {
    return LocalTicks(static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) -
                                                seconds * static_cast<std::uint64_t>(TicksPerSecond)));
  }
  // 1 for none, else the order of the ticks as -1, 0 or 1.
  constexpr int CompareTo(std::optional<LocalTicks> other) const noexcept {
    if (!other) return 1;
    return _ticks < other->_ticks ? -1 : (_ticks > other->_ticks ? 1 : 0);
  }

  friend constexpr bool operator==(LocalTicks, LocalTicks) = default;
  friend constexpr auto operator<=>(LocalTicks, LocalTicks) = default;

 private:
  std::int64_t _ticks = 0;
};

inline constexpr LocalTicks LocalTicks::Zero{};

}  // namespace orbisk

template <>
struct std::hash<orbisk::LocalTicks> {
  std::size_t operator()(orbisk::LocalTicks value) const noexcept { return std::hash<std::int64_t>{}(value.Ticks()); }
};
