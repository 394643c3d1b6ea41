// Moments taken apart: the time between two, the time left until one, the time since one and how far a moment lies
// along a span. The server's times (a timer's start and finish, a reset, a last login, a record's moment) may lie
// anywhere in the 64-bit range of ticks, so every difference here saturates at the range's ends instead of
// overflowing, and a time left or passed is never below zero.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/time_span.h"

namespace orbisk {

// The span from `from` to `to`: negative when `to` lies before `from`.
constexpr TimeSpan TimeBetween(std::int64_t from, std::int64_t to) { return TimeSpan(TimeSpan::Sub(to, from)); }

// The time left at `now` until `moment`; zero once it has come.
constexpr TimeSpan TimeLeftUntil(std::int64_t moment, std::int64_t now) {
  return TimeSpan(std::max<std::int64_t>(0, TimeSpan::Sub(moment, now)));
}

// The time passed at `now` since `moment`; zero while it lies ahead.
constexpr TimeSpan TimeSince(std::int64_t moment, std::int64_t now) {
  return TimeSpan(std::max<std::int64_t>(0, TimeSpan::Sub(now, moment)));
}

// The ticks from `from` to `to` as a float: exact while the difference fits in 64 bits (the server's sound times,
// some 6 × 10^17 ticks, would lose a hundred ticks in a float each), taken in floating point beyond.
constexpr double TicksApart(std::int64_t from, std::int64_t to) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(to, from, &difference)) return static_cast<double>(difference);
  return static_cast<double>(to) - static_cast<double>(from);
}

// How far `now` has come along the span from `start` to `finish`, within [0, 1]. A span of no length (or one that
// ends before it starts) is done once `now` reaches its finish.
constexpr double SpanFraction(std::int64_t start, std::int64_t finish, std::int64_t now) {
  if (finish <= start) return now >= finish ? 1.0 : 0.0;
  if (now <= start) return 0.0;
  if (now >= finish) return 1.0;
  return std::clamp(TicksApart(start, now) / TicksApart(start, finish), 0.0, 1.0);
}

}  // namespace orbisk
