/*
 * Checks arithmetic on 64-bit tick moments, including pairs whose true difference does not fit in
 * 64 bits. Spans saturate at the ends of the range, the floating-point distance goes beyond them,
 * and the fraction stays between 0 and 1.
 */
#include "core/time_between.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace orbisk {
namespace {

constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

TEST(TimeBetween, DifferencesSaturateAtTheRangesEnds) {
  struct Case {
    std::int64_t from, to;
    std::int64_t between, left, since;
  };
  // `left` is what is left at `from` until `to`, and `since` what has passed at `from` since `to`.
  const Case cases[] = {
      {100, 250, 150, 150, 0},       {250, 100, -150, 0, 150},         {0, 0, 0, 0, 0},
      {-1, kMost, kMost, kMost, 0},  {kLeast, kMost, kMost, kMost, 0}, {kMost, kLeast, kLeast, 0, kMost},
      {1, kLeast, kLeast, 0, kMost}, {kLeast, 0, kMost, kMost, 0},     {kMost, -1, kLeast, 0, kMost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    // From kMost to -1 is exactly kLeast, with no clamping. The opposite difference is one tick
    // too large and saturates to kMost.
    EXPECT_EQ(TimeBetween(c.from, c.to).Ticks(), c.between);
    // Both helpers take the reference moment first and the current one second, and give 0 where
    // the difference would be negative.
    EXPECT_EQ(TimeLeftUntil(c.to, c.from).Ticks(), c.left);
    EXPECT_EQ(TimeSince(c.to, c.from).Ticks(), c.since);
  }
}

TEST(TicksApart, ExactWhileTheDifferenceFitsAndInFloatingPointBeyond) {
  constexpr std::int64_t kToday = 638'400'000'000'000'123;
  // Doubles of this size lie 128 apart, so converting before subtracting would lose the 42.
  EXPECT_EQ(TicksApart(kToday, kToday + 42), 42.0) << "two sound times a few ticks apart lose none of them";
  EXPECT_EQ(TicksApart(kToday + 42, kToday), -42.0);
  // The true distance is 2^64 - 1, which as a double rounds to 2^64.
  EXPECT_EQ(TicksApart(kLeast, kMost), 18446744073709551616.0);
  EXPECT_EQ(TicksApart(kMost, kLeast), -18446744073709551616.0);
}

TEST(SpanFraction, StaysWithinTheBarForAnyThreeMoments) {
  struct Case {
    std::int64_t start, finish, now;
    double fraction;
  };
  // When the finish is not after the start, the fraction is a step at the finish: for 7 to 7 it is
  // 0 at 6 and 1 at 7.
  const Case cases[] = {
      {0, 100, 25, 0.25},
      {0, 100, -5, 0.0},
      {0, 100, 500, 1.0},
      {-1, kMost, 0, 0.0},
      {kLeast, kMost, 0, 0.5},
      {kLeast, kMost, kMost, 1.0},
      {kLeast, kMost, kLeast, 0.0},
      {kMost, kLeast, 0, 1.0},
      {0, -5, -6, 0.0},
      {7, 7, 6, 0.0},
      {7, 7, 7, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.finish << " at " << c.now);
    EXPECT_NEAR(SpanFraction(c.start, c.finish, c.now), c.fraction, 1e-12);
  }
}

}  // namespace
}  // namespace orbisk
