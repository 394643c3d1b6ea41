/*
 * Checks tick arithmetic and a time source that carries the server's time forward. The source
 * starts from a tick value worked out from the server's time and two local readings, then adds
 * what a monotonic clock has gained since construction. A hand-set clock makes those sums exact,
 * while the real boot clock is checked for order alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "gamedata/local_ticks.h"
#include "gamedata/time_source.h"

namespace orbisk {
namespace {

TEST(LocalTicks, TotalSecondsRoundsHalvesToEven) {
  // At 10,000,000 ticks a second, 2.5 s gives 2 and 3.5 s gives 4; rounding halves up would turn
  // the first into 3.
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {15'000'000, 2}, {25'000'000, 2}, {35'000'000, 4}, {-15'000'000, -2}, {-25'000'000, -2}, {14'999'999, 1}, {0, 0}};
  for (const auto& [ticks, seconds] : cases) EXPECT_EQ(LocalTicks(ticks).TotalSeconds(), seconds) << ticks;
}

TEST(LocalTicks, Arithmetic) {
  const LocalTicks start(1'000);
  EXPECT_EQ(start.AddSeconds(60).Ticks(), 1'000 + 600'000'000);
  EXPECT_EQ(start.AddSeconds(60).SubtractSeconds(60), start);
  EXPECT_EQ(start.CompareTo(std::nullopt), 1);
  EXPECT_EQ(start.CompareTo(LocalTicks(2'000)), -1);
  EXPECT_EQ(LocalTicks(5).Subtract(LocalTicks(7)).Ticks(), -2);
}

struct ManualClock final : IMonotonicClock {
  std::int64_t Now = 0;
  std::int64_t Ticks() const override { return Now; }
};

TEST(TimeSource, RunsOnTheMonotonicClockFromTheServersTime) {
  ManualClock clock;
  clock.Now = 42;
  // Half of the 201 ticks between the readings, truncated to 100, is added to the server's
  // 1,000,000.
  const TimeSource source(TimeSource::StartTicks(1'000'000, 100, 301), clock);
  EXPECT_EQ(source.Now().Ticks(), 1'000'100);
  clock.Now += 5 * LocalTicks::TicksPerSecond;
  EXPECT_EQ(source.Now().Ticks(), 1'000'100 + 5 * LocalTicks::TicksPerSecond);
  EXPECT_EQ(TimeSource::StartTicks(0, 301, 100), -100);  // the half truncates toward zero
}

TEST(TimeSource, AServersTimeAtTheRangesEndsRunsOnWithoutOverflow) {
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(TimeSource::StartTicks(kMost, 100, 301), kMost);
  EXPECT_EQ(TimeSource::StartTicks(kLeast, 301, 100), kLeast);
  ManualClock clock;
  // The nonzero first reading matters: kLeast minus these 420,000,000 ticks would already leave
  // the 64-bit range.
  clock.Now = 42 * LocalTicks::TicksPerSecond;
  const TimeSource early(kLeast, clock);
  const TimeSource late(kMost, clock);
  clock.Now += 5;
  EXPECT_EQ(early.Now().Ticks(), kLeast + 5) << "the clock runs on from the range's start";
  EXPECT_EQ(late.Now().Ticks(), kMost) << "and stops at its end";
}

TEST(BootClock, NeverGoesBack) {
  const auto first = BootClock::Instance().Ticks();
  // Equal readings pass, since two calls may fall within one tick.
  EXPECT_GE(BootClock::Instance().Ticks(), first);
}

}  // namespace
}  // namespace orbisk
