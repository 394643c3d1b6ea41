// TimerInfoEx: countdowns and progress of a server timer against the game clock. A speed-up leaves the finish as the
// server first set it and raises BoostSeconds, so the real end is earlier while the overall length stays. Ticks
// become whole seconds by rounding, halves to even.
#pragma once

#include <cstdint>
#include <optional>

#include "gamedata/local_ticks.h"
#include "gamedata/time_source.h"
#include "protocol/messages.h"

namespace orbisk {

// What the helpers read of a timer: a player's own TimerInfo and a SharedTimerInfo of the map alike.
template <class T>
concept ITimerInfo = requires(const T& timer) {
  { timer.StartTime } -> std::convertible_to<std::int64_t>;
  { timer.FinishTime } -> std::convertible_to<std::int64_t>;
  { timer.BoostSeconds } -> std::convertible_to<std::uint64_t>;
};
static_assert(ITimerInfo<TimerInfo> && ITimerInfo<SharedTimerInfo>);

namespace TimerInfoEx {

template <ITimerInfo T>
LocalTicks RealFinishTime(const T& timer) noexcept {
  return LocalTicks(timer.FinishTime).SubtractSeconds(timer.BoostSeconds);
}

// Whole seconds left; 0 once the rounded remainder is not positive.
template <ITimerInfo T>
std::uint64_t SecondsToFinish(const T& timer, LocalTicks now) noexcept {
  const auto left = RealFinishTime(timer).Subtract(now).TotalSeconds();
  return left >= 0 ? static_cast<std::uint64_t>(left) : 0u;
}

// Seconds of the game clock until SecondsToFinish next changes (a hair past the half second at which it rounds
// down); none once it shows 0 for good. A countdown that sleeps between its changes wakes then.
template <ITimerInfo T>
std::optional<double> SecondsToNextTick(const T& timer, LocalTicks now) noexcept {
  const std::int64_t left = RealFinishTime(timer).Subtract(now).Ticks();
  const std::int64_t shown = LocalTicks(left).TotalSeconds();
  if (shown <= 0) return std::nullopt;
  constexpr std::int64_t kTick = LocalTicks::TicksPerSecond;
  const std::int64_t untilHalf = left - (shown * kTick - kTick / 2);
  return static_cast<double>(untilHalf) / kTick + 1e-3;
}

// Whole seconds from the start to the finish that the server first set.
template <ITimerInfo T>
double OverallTime(const T& timer) noexcept {
  return static_cast<double>(LocalTicks(timer.FinishTime).Subtract(LocalTicks(timer.StartTime)).TotalSeconds());
}

// The part done, not clamped: a speed-up jumps ahead, a finished timer gives 1, a future start gives less than 0.
// A timer shorter than half a second has no length to divide by; it counts as done.
template <ITimerInfo T>
double Progress(const T& timer, LocalTicks now) noexcept {
  const double overall = OverallTime(timer);
  if (overall == 0.0) return 1.0;
  return 1.0 - static_cast<double>(SecondsToFinish(timer, now)) / overall;
}
template <ITimerInfo T>
double Progress(const T& timer, const TimeSource& clock) {
  return Progress(timer, clock.Now());
}

// The percentage done, truncated: computed as 100 - left / overall × 100 in this order, so that 55 s left of 100 s
// gives 44 as on the server. A timer of no length is 100 % done.
template <ITimerInfo T>
std::int64_t PercentsCompleted(const T& timer, LocalTicks now) noexcept {
  const double overall = OverallTime(timer);
  if (overall == 0.0) return 100;
  return static_cast<std::int64_t>(100.0 - static_cast<double>(SecondsToFinish(timer, now)) / overall * 100.0);
}
template <ITimerInfo T>
std::int64_t PercentsCompleted(const T& timer, const TimeSource& clock) {
  return PercentsCompleted(timer, clock.Now());
}

}  // namespace TimerInfoEx
}  // namespace orbisk
