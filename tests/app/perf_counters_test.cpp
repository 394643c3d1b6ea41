/*
 * Drives PerfCounters with a hand-moved clock of 10,000 ticks to the millisecond, bracketing
 * frames with SetStart and SetEnd and reading what is published once a half second has passed.
 */
#include "app/perf_counters.h"

#include <gtest/gtest.h>

#include "core/monotonic_clock.h"

namespace orbisk {
namespace {

TEST(PerfCounters, PublishEachHalfSecondAsPerSecondFiguresCutToOneDecimal) {
  ManualMonotonicClock clock;
  PerfCounters counters(clock);
  // 60 frames of 8 ms apart, the first with 12.34 ms inside; the 61st ends the period 0.52 s after its start.
  for (int i = 0; i < 60; ++i) {
    clock.Advance(80'000);
    counters.SetStart();
    clock.Advance(i == 0 ? 123'400 : 0);
    counters.SetEnd();
  }
  EXPECT_EQ(counters.Fps(), 0.0f) << "nothing before the period has passed";
  // Brings the clock to 5'200'000 ticks, 520 ms after the counters were made.
  clock.Advance(5'200'000 - 60 * 80'000 - 123'400);
  counters.SetStart();
  counters.SetEnd();
  // The figures are totals over a nominal 0.5 s: 61 frames give 122, 12.34 ms inside frames give
  // 24.68, and the other 507.66 ms give 1015.32.
  EXPECT_FLOAT_EQ(counters.Fps(), 122.0f);
  EXPECT_FLOAT_EQ(counters.Cpu(), 24.6f);
  EXPECT_FLOAT_EQ(counters.Gpu(), 1015.3f);

  clock.Advance(1'000'000);
  counters.SetStart();
  counters.SetEnd();
  EXPECT_FLOAT_EQ(counters.Fps(), 122.0f) << "the next period has not passed yet";
  clock.Advance(5'000'000);
  counters.SetStart();
  counters.SetEnd();
  // Two frames fell into this period.
  EXPECT_FLOAT_EQ(counters.Fps(), 4.0f);
}

TEST(PerfCounters, TheMeterDoublesFromTwelveHundredPixels) {
  EXPECT_EQ(PerfCounters::DrawScale(1200), 2.0f);
  EXPECT_EQ(PerfCounters::DrawScale(1199), 1.0f);
}

}  // namespace
}  // namespace orbisk
