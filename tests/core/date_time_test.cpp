/*
 * Checks dates, spans, clocks, time zones and random sources against results worked out by hand.
 * The manual clocks stand still until a test advances them, and the seeded and scripted random
 * sources repeat, so those checks do not depend on the machine. The system clock and zone are read
 * for real, so they are held to wide bounds instead of exact values.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "core/frame_clock.h"
#include "core/game_clock.h"
#include "core/random.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"

namespace orbisk {
namespace {

TEST(DateTime, TicksCountFromTheYearOneAndConvertToTheCalendar) {
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
  // The constructor takes whole milliseconds of 10,000 ticks each, so the last tick of the
  // calendar lies 9,999 ticks past the last moment it can build.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::kMaxTicks);
  DateTime moment(2024, 2, 29, 13, 45, 30, 250);
  EXPECT_EQ(moment.Year(), 2024);
  EXPECT_EQ(moment.Month(), 2);
  EXPECT_EQ(moment.Day(), 29);
  EXPECT_EQ(moment.Hour(), 13);
  EXPECT_EQ(moment.Minute(), 45);
  EXPECT_EQ(moment.Second(), 30);
  EXPECT_EQ(moment.Millisecond(), 250);
  EXPECT_EQ(moment.DayOfYear(), 60);
  EXPECT_EQ(moment.DayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(moment.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(moment.TimeOfDay(), TimeSpan::FromHours(13) + TimeSpan::FromMinutes(45) + TimeSpan::FromSeconds(30) +
                                    TimeSpan::FromMilliseconds(250));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(moment.ToUnixMilliseconds()), moment);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).ToUnixMilliseconds(), -1);
  EXPECT_EQ(moment.ToString("HH:mm dd/MM/yyyy"), "13:45 29/02/2024");
  EXPECT_EQ(moment.ToString("H:mm:ss.fff tt 'at' d"), "13:45:30.250 PM at 29");
  EXPECT_THROW(moment.ToString("dd MMM"), FormatError);
}

TEST(DateTime, RejectsMomentsOutsideTheCalendar) {
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime() - TimeSpan(1), ArgumentOutOfRangeError);
  EXPECT_THROW(TimeSpan::FromSecondsF(std::nan("")), ArgumentError);
}

TEST(TimeSpan, PartsTruncateAndCarryTheSign) {
  TimeSpan span = -(TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMilliseconds(1500));
  // Parts are cut toward zero: minus 1 day, 2 hours and 1.5 seconds reads -1, -2, -1 and -500.
  // Rounding down would give -2 days.
  EXPECT_EQ(span.Days(), -1);
  EXPECT_EQ(span.Hours(), -2);
  EXPECT_EQ(span.Seconds(), -1);
  EXPECT_EQ(span.Milliseconds(), -500);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSecondsF(1.5).TotalMilliseconds(), 1500);
}

TEST(Clocks, ManualClocksServeTestsAndTheGameClockFollowsTheServer) {
  ManualWallClock wall(DateTime(2025, 6, 1, 12, 0, 0));
  ManualMonotonicClock monotonic(123456789);
  ServerSyncedGameClock game(monotonic);
  game.Synchronize(DateTime(2025, 6, 1, 12, 0, 5));
  // Synchronize ties the server's time to the monotonic reading, so 12:00:05 plus 10 seconds gives
  // 12:00:15. The wall clock, by then at 12:00:10, has no part in it.
  monotonic.Advance(TimeSpan::FromSeconds(10).Ticks());
  wall.Advance(TimeSpan::FromSeconds(10));
  EXPECT_EQ(game.ServerNow(), DateTime(2025, 6, 1, 12, 0, 15));

  FixedTimeZone zone(TimeSpan::FromHours(3));
  EXPECT_EQ(zone.ToLocal(wall.UtcNow()).Hour(), 15);
  EXPECT_EQ(zone.ToUtc(zone.ToLocal(wall.UtcNow())), wall.UtcNow());
  // Five hours before the first moment cannot be represented; the conversion stops at the lowest
  // date, where plain subtraction throws.
  EXPECT_EQ(FixedTimeZone(TimeSpan::FromHours(-5)).ToLocal(DateTime()), DateTime());

  SteppedFrameClock frames;
  frames.BeginFrame(0.5f);
  // The scale counts for frames begun after it is set: 0.5 x 1 + 0.25 x 2 = 1.0 scaled, against
  // 0.5 + 0.25 = 0.75 unscaled.
  frames.SetTimeScale(2);
  frames.BeginFrame(0.25f);
  EXPECT_EQ(frames.FrameCount(), 2);
  EXPECT_FLOAT_EQ(frames.DeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(frames.UnscaledDeltaTime(), 0.25f);
  EXPECT_DOUBLE_EQ(frames.Time(), 1.0);
  EXPECT_DOUBLE_EQ(frames.UnscaledTime(), 0.75);
}

TEST(Clocks, SystemSourcesReadTheDevice) {
  DateTime now = SystemWallClock::Instance().UtcNow();
  EXPECT_GT(now.Year(), 2000);
  TimeSpan offset = SystemTimeZone::Instance().UtcOffset(now);
  EXPECT_LE(offset.TotalHours(), 14);
  EXPECT_GE(offset.TotalHours(), -12);
}

TEST(Random, SeededSourcesRepeatAndScriptedOnesFollowTheirScript) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    int value = a.Range(-3, 4);
    EXPECT_EQ(value, b.Range(-3, 4));
    EXPECT_GE(value, -3);
    EXPECT_LT(value, 4);
  }
  ScriptedRandom scripted = ScriptedRandom::FromDoubles({0.0, 0.5, 0.999});
  EXPECT_EQ(scripted.Next(10), 0);
  // The scripted fraction is multiplied by the bound and cut: 0.5 x 10 gives 5, and 0.999 x 10
  // gives 9, never the bound itself.
  EXPECT_EQ(scripted.Next(10), 5);
  EXPECT_EQ(scripted.Next(10), 9);
  EXPECT_DOUBLE_EQ(scripted.NextDouble(), 0.0);  // starts again
  EXPECT_EQ(scripted.Range(5, 5), 5);
  EXPECT_THROW(ScriptedRandom({}), ArgumentError);
}

}  // namespace
}  // namespace orbisk
