/*
 * Checks how numbers, amounts, durations, dates, percentages and colours are turned into display
 * text. Most tests are tables of an input and its exact string, since spaces, rounding and unit
 * names are all part of the result. Unit names come from the texts held by the fixture, so the
 * language set there decides the wording of durations. Texts about server timers also read the
 * timers and the clock registered with Game, which that test has to install and remove itself.
 */
#include "model/format/data_format_ex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/monotonic_clock.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/time_source.h"
#include "model/format/timer_format.h"
#include "model/test_texts.h"
#include "protocol/messages.h"

namespace orbisk {
namespace {

using namespace DataFormatEx;

// Not an ordinary space: it takes several bytes in UTF-8, so it is joined in as a string and would
// be easy to lose if typed into the literals.
const std::string SP = "\u2005";

// Lets the tables read as 59 * m + 59 * s. It multiplies ticks directly, so a negative count gives
// a negative span.
constexpr TimeSpan operator*(int64_t n, TimeSpan span) { return TimeSpan(n * span.Ticks()); }

// The formats read their unit names from the real texts, which are part of the look.
class DataFormat : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts by loading its own texts.
  std::unique_ptr<TestTexts> _texts = TestTexts::Real();
};

TEST_F(DataFormat, NumbersGroupThousandsWithFourPerEmSpaces) {
  EXPECT_EQ(ToCommaString(1234567), "1" + SP + "234" + SP + "567");
  EXPECT_EQ(ToCommaString(-1234), "-1" + SP + "234");
  EXPECT_EQ(ToCommaString(std::numeric_limits<uint64_t>::max()),
            "18" + SP + "446" + SP + "744" + SP + "073" + SP + "709" + SP + "551" + SP + "615");
  EXPECT_EQ(ToCommaString(0), "0");
  // Floating-point values are not grouped: 1234.567 is rounded to 1234.57, and 3.0 loses its
  // decimals.
  EXPECT_EQ(ToCommaString(1234.567), "1234.57");
  EXPECT_EQ(ToCommaString(3.0f), "3");
  EXPECT_EQ(ToSpacedString("1,2"), "1" + SP + "2");
  EXPECT_EQ(ToNoBreakSpaces("a b "), "a\u00A0b\u00A0");
  // The explicit length 5 keeps the zero bytes in the string. Both are removed, the inner one too,
  // which leaves abc.
  EXPECT_EQ(RemoveEndSymbol(std::string("ab\0c\0", 5)), "abc");
}

TEST_F(DataFormat, AmountsShortenWithATruncatedDecimal) {
  struct Case {
    uint64_t amount;
    bool shortFormat;
    std::string expected;
  };
  // With the short format amounts shorten from 1000, otherwise from 10000, so 9999 stays in full.
  // The one decimal is cut, not rounded: 1999 gives 1.9K. A zero decimal is dropped, so 1050000 is
  // 1.0M and reads 1M. B is the largest unit, and bigger amounts just get more digits before it.
  for (const auto& [amount, shortFormat, expected] : {
           Case{999, true, "999"},
           Case{1000, true, "1K"},
           Case{1000, false, "1" + SP + "000"},
           Case{9999, false, "9" + SP + "999"},
           Case{10000, false, "10K"},
           Case{1999, true, "1.9K"},
           Case{12345, true, "12.3K"},
           Case{1050000, false, "1M"},
           Case{999999999, false, "999.9M"},
           Case{1234567890, true, "1.2B"},
           Case{std::numeric_limits<uint64_t>::max(), false, "18446744073.7B"},
       }) {
    EXPECT_EQ(ToResourceString(amount, shortFormat), expected) << amount << " " << shortFormat;
  }
}

TEST_F(DataFormat, NegativeAmountsReadAsMinusAndTheirMagnitude) {
  EXPECT_EQ(ToResourceString(int64_t{-1500}), "-1" + SP + "500");
  EXPECT_EQ(ToResourceString(int64_t{-15000}), "-15K");
  // An int amount below zero once read as a huge unsigned one ("184467440737.0B").
  EXPECT_EQ(ToResourceString(-1500, true), "-1.5K");
  // The least 64-bit value has no positive counterpart in its own type, so its magnitude must be
  // taken as unsigned.
  EXPECT_EQ(ToResourceString(std::numeric_limits<int64_t>::min()), "-9223372036.8B");
  // The number is in tenths of the unit: 120 is 12.0 and drops the zero, 5 is 0.5.
  EXPECT_EQ(FormatWithDot(120, "K"), "12K");
  EXPECT_EQ(FormatWithDot(5, "M"), "0.5M");
}

TEST_F(DataFormat, CountdownsAddASecondAndShowAtMostThreeUnits) {
  struct Case {
    TimeSpan span;
    bool withSeconds;
    std::string expected;
  };
  const auto h = TimeSpan::FromHours(1), m = TimeSpan::FromMinutes(1), s = TimeSpan::FromSeconds(1);
  // One second is added before splitting: 59m 59s becomes 3600 seconds and reads 60m, while a full
  // hour becomes 3601 and reads 1h 1s. Units that are zero are skipped, as in 2w 1s, and a fourth
  // unit is dropped, so 9 days 3h 5m ends at the hours. Negative spans count as zero and show 1s.
  for (const auto& [span, withSeconds, expected] : {
           Case{TimeSpan(), true, "1s"},
           Case{TimeSpan(), false, ""},
           Case{59 * m + 59 * s, true, "60m"},
           Case{h, true, "1h 1s"},
           Case{h + 30 * m + 15 * s, true, "1h 30m 16s"},
           Case{h + 30 * m + 15 * s, false, "1h 30m"},
           Case{TimeSpan::FromDays(9) + 3 * h + 5 * m, true, "1w 2d 3h"},
           Case{TimeSpan::FromDays(14), true, "2w 1s"},
           Case{-5 * s, true, "1s"},
       }) {
    EXPECT_EQ(ToTimerStr(span, withSeconds), expected) << span.Ticks();
  }
  EXPECT_EQ(ToTimerStr(-5), "1s");
  EXPECT_EQ(ToTimerStr(uint64_t{90}), "1m 31s");
  EXPECT_EQ(OfTickToTimerStr(90 * kTicksPerSecond), "1m 31s");
  // Seconds beyond the range of a span are the longest span, not an overflow.
  EXPECT_EQ(ToTimerStr(std::numeric_limits<uint64_t>::max()), "1525028w 3d 2h");
}

TEST_F(DataFormat, DurationsInShortAndLongUnitNames) {
  struct Case {
    TimeSpan span;
    std::string shortForm, longForm;
  };
  const auto h = TimeSpan::FromHours(1), m = TimeSpan::FromMinutes(1), s = TimeSpan::FromSeconds(1);
  // No second is added here, unlike in the countdowns, so zero and negative spans give empty text.
  // Exactly one hour stays at 60 minutes, and one second more switches to hours.
  for (const auto& [span, shortForm, longForm] : {
           Case{h + 30 * m + 15 * s, "1h 30m 15s", "1 hour 30 minutes 15 seconds"},
           Case{TimeSpan::FromDays(9) + 3 * h + 5 * m, "1w 2d 3h", "1 week 2 days 3 hours"},
           Case{TimeSpan::FromDays(2) + 5 * m + 9 * s, "2d 5m 9s", "2 days 5 minutes 9 seconds"},
           Case{h, "60m", "60 minutes"},
           Case{h + s, "1h 1s", "1 hour 1 second"},
           Case{21 * m, "21m", "21 minutes"},
           Case{11 * m + s, "11m 1s", "11 minutes 1 second"},
           Case{TimeSpan(), "", ""},
           Case{-5 * m, "", ""},
       }) {
    EXPECT_EQ(ToTimeString(span, false), shortForm) << span.Ticks();
    EXPECT_EQ(ToTimeString(span, true), longForm) << span.Ticks();
  }
  EXPECT_EQ(ToTimeString(-90, false), "");
  EXPECT_EQ(ToTimeString(uint64_t{3661}, true), "1 hour 1 minute 1 second");
}

TEST_F(DataFormat, LongUnitNamesTakeThePluralFormOfTheLanguage) {
  struct Case {
    std::string language;
    int64_t count;
    std::string expected;
  };
  // The sign does not affect the form, so -1 reads as 1 and -3 as 3. In Russian the last digit
  // decides, except that 11 to 14 take the form of 5; hence 21 goes with 1 while 11 and 111 do
  // not.
  for (const auto& [language, count, expected] : {
           Case{"en", 1, "minute"},  Case{"en", 11, "minutes"}, Case{"en", 21, "minutes"}, Case{"en", 31, "minutes"},
           Case{"en", 2, "minutes"}, Case{"en", 0, "minutes"},  Case{"en", -1, "minute"},  Case{"ru", 1, "минута"},
           Case{"ru", 21, "минута"}, Case{"ru", 101, "минута"}, Case{"ru", 2, "минуты"},   Case{"ru", 4, "минуты"},
           Case{"ru", 22, "минуты"}, Case{"ru", 5, "минут"},    Case{"ru", 11, "минут"},   Case{"ru", 12, "минут"},
           Case{"ru", 14, "минут"},  Case{"ru", 20, "минут"},   Case{"ru", 111, "минут"},  Case{"ru", 0, "минут"},
           Case{"ru", -3, "минуты"},
       }) {
    _texts->Service().SetLanguage(language);
    EXPECT_EQ(GetLongTimeString(count, TimeKind::Minutes), expected) << language << " " << count;
  }
  _texts->Service().SetLanguage("ru");
  EXPECT_EQ(ToTimeString(TimeSpan::FromDays(8) + TimeSpan::FromHours(3), true), "1 неделя 1 день 3 часа");
  EXPECT_EQ(ToTimeString(TimeSpan::FromHours(1), true), "60 минут");
  EXPECT_EQ(ToTimeString(TimeSpan::FromSeconds(22), false), "22с");
  // Written as try and catch because the name of the rejected parameter is checked too.
  // ADD_FAILURE reports the case in which nothing is thrown.
  try {
    GetLongTimeString(1, static_cast<TimeKind>(5));
    ADD_FAILURE();
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "timeKind");
  }
}

TEST_F(DataFormat, MomentsAlreadyPastReadAsNothing) {
  const LocalTicks now(DateTime(2024, 5, 1).Ticks());
  EXPECT_EQ(ToLocalTimeString(now.AddSeconds(90), now), "1m 30s");
  // A moment in the past once read as some 584 billion years.
  EXPECT_EQ(ToLocalTimeString(now.AddSeconds(-90), now), "");
  // Subtracting now from the least tick value would not fit into 64 bits, so the comparison has to
  // come before any difference is used.
  EXPECT_EQ(ToLocalTimeString(LocalTicks(std::numeric_limits<int64_t>::min()), now), "");

  ManualWallClock clock(DateTime(2024, 5, 1));
  EXPECT_EQ(ToLocalUtcTimeString(DateTime(2024, 5, 1, 2).Ticks(), clock), "2h");
  EXPECT_EQ(ToLocalUtcTimeString(DateTime(2024, 4, 30).Ticks(), clock), "");
}

TEST_F(DataFormat, DatesInTheDevicesZone) {
  FixedTimeZone zone(TimeSpan::FromHours(3));
  // Three hours after 22:05 on 29 February is 01:05 on 1 March, so the zone must be applied before
  // the date is split into day and month.
  const int64_t utc = DateTime(2024, 2, 29, 22, 5).Ticks();
  EXPECT_EQ(ToDateTimeString(utc, zone), "01:05 01/03/2024");
  EXPECT_EQ(ToHourMinutString(utc, zone), "01:05");
  EXPECT_EQ(ToDayMonthYearString(utc, zone), "01/03/2024");
  // Ticks from outside the calendar show its edge rather than fail.
  EXPECT_EQ(ToDateTimeString(-5, FixedTimeZone(TimeSpan())), "00:00 01/01/0001");
}

TEST_F(DataFormat, PercentagesAndColours) {
  // A float is a fraction, so 0.256 is 25.6%. Whole numbers are multiplied by ten instead: 5 gives
  // 50%.
  EXPECT_EQ(ToPersentString(0.256f), "25.6%");
  EXPECT_EQ(ToPersentString(1.0f), "100%");
  EXPECT_EQ(ToPersentString(5), "50%");
  EXPECT_EQ(ToPersentString(uint64_t{1234}), "12340%");
  EXPECT_EQ(ToPersentString(-5), "-50%");

  // Parts are clamped to 0..1 and then cut, not rounded: 0.5 * 255 = 127.5 gives 7F. Not-a-number
  // counts as 0, and alpha is left out.
  EXPECT_EQ(ToRGBHex(Color{1.0f, 0.5f, 0.0f, 1.0f}), "#FF7F00");
  EXPECT_EQ(ToRGBHex(engine::Color{2.0f, -1.0f, 0.5f, 0.0f}), "#FF007F");
  EXPECT_EQ(ToRGBHex(Color32{255, 127, 0, 9}), "#FF7F00");
  EXPECT_EQ(ToRGBHex(Color{std::nanf(""), 0.0f, 1.0f, 1.0f}), "#0000FF");
  EXPECT_EQ(ToRGBHex(Color{}), "#000000");
}

TEST_F(DataFormat, AServerTimerReadsItsTimeLeftAndAnUnknownOneNothing) {
  // Times are in ticks of 100 nanoseconds, so a second is ten million.
  constexpr int64_t kSecond = 10'000'000, kNow = int64_t{1000} * 86400 * kSecond;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ManualMonotonicClock clock{0};
  auto timers = std::make_shared<TimerManager>(game.Lifetime());
  auto timer = MakeRef<TimerInfo>();
  timer->Id = MakeRef<TimerId>();
  timer->Id->Id = "build-1";
  timer->StartTime = kNow - 10 * kSecond;
  timer->FinishTime = kNow + 100 * kSecond;
  // 100 seconds remain and the boost takes off 10, which leaves 90. The countdown adds its second
  // and shows 1m 31s, while the plain duration shows 1m 30s.
  timer->BoostSeconds = 10;
  timers->AddTimer(timer);
  Game::Internal::SetTimers(timers);
  TimerId unknown;
  unknown.Id = "other";

  EXPECT_EQ(ToTimerStr(*timer->Id), "") << "no game clock yet";
  // The source starts at kNow and the manual clock is never advanced, so the time left stays fixed
  // for the checks below.
  Game::Internal::SetTimeSource(std::make_shared<TimeSource>(kNow, clock));
  EXPECT_EQ(ToTimerStr(*timer->Id), "1m 31s") << "the boost's seconds come off the finish";
  EXPECT_EQ(ToTimeString(*timer->Id), "1m 30s");
  EXPECT_EQ(ToTimeSpan(*timer->Id), TimeSpan::FromSeconds(90));
  EXPECT_EQ(ToTimerStr(unknown), "");
  EXPECT_EQ(ToTimeString(unknown), "");
  EXPECT_EQ(ToTimeSpan(unknown), TimeSpan());

  // Game keeps these beyond the test, so they are cleared before the lifetime behind the timers
  // ends.
  Game::Internal::SetTimeSource(nullptr);
  Game::Internal::SetTimers(nullptr);
  game.Terminate();
}

}  // namespace
}  // namespace orbisk
