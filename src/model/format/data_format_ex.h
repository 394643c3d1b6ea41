// How every screen writes numbers, amounts, durations, moments, percentages and colours. The formats are part of
// the game's look: amounts shortened to one truncated decimal and a K, M or B; thousands apart by a four-per-em
// space; durations of at most three units, whose names are terms; moments in the device's zone.
//
// Numbers follow the current number symbols (NumberFormatInfo::Current), invariant unless the client sets
// others. "Now" is always passed in: the game's time, the device's clock or zone, as the function says.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/color.h"
#include "core/date_time.h"
#include "core/enum_names.h"
#include "core/time_span.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/render/color.h"
#include "gamedata/local_ticks.h"
#include "model/format/color32.h"

namespace orbisk::DataFormatEx {

namespace detail {
// Every integer is written through its 64-bit form of the same signedness.
template <class I>
using Widened = std::conditional_t<std::signed_integral<I>, int64_t, uint64_t>;
}  // namespace detail

// The divisors of the shortened amounts, each keeping one decimal in tenths.
inline constexpr uint64_t BDiv = 100'000'000;
inline constexpr uint64_t MDiv = 100'000;
inline constexpr uint64_t KDiv = 100;

// The unit of a long unit name.
enum class TimeKind { Weeks = 0, Days = 1, Hours = 2, Minutes = 3, Seconds = 4 };
ORBISK_ENUM_NAMES(TimeKind, Weeks, Days, Hours, Minutes, Seconds)

// --- Numbers and text

// Grouped thousands without decimals ("n0"), the group separators then four-per-em spaces.
std::string ToCommaString(int64_t number);
std::string ToCommaString(uint64_t number);
template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToCommaString(I number) {
  return ToCommaString(static_cast<detail::Widened<I>>(number));
}
// At most two decimals, trailing zeros dropped, no grouping ("0.##").
std::string ToCommaString(double number);
std::string ToCommaString(float number);

// Every "," as U+2005 (four-per-em space).
std::string ToSpacedString(std::string_view text);
// Every " " as U+00A0 (no-break space).
std::string ToNoBreakSpaces(std::string_view text);
// The text without its NUL characters.
std::string RemoveEndSymbol(std::string_view text);

// --- Amounts

// `value` in tenths: the whole part, "." and the tenth unless it is 0, then the letter. The dot is always ".".
std::string FormatWithDot(uint64_t value, std::string_view letter);
// 1,234,567,890 reads 1.2B; 1,050,000 reads 1M; 12,345 reads 12.3K; below 1,000 (below 10,000 in the long form)
// the grouped number. Decimals are truncated, never rounded.
std::string ToResourceString(uint64_t amount, bool shortFormat = false);
// A negative amount reads as "-" and the form of its magnitude.
std::string ToResourceString(int64_t amount, bool shortFormat = false);
template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToResourceString(I amount, bool shortFormat = false) {
  return ToResourceString(static_cast<detail::Widened<I>>(amount), shortFormat);
}

// --- Durations
//
// Parts are written in order weeks, days, hours, minutes, seconds, at most three, each one space, the number and
// the short unit term ("1h 30m"); units that are 0 are skipped without using up a place. Exactly one hour reads
// "60" and the minute term, with no leading space.

// The countdown of a timer: one second is added first, so that the last second reads "1s" rather than nothing;
// seconds are shown with `withSeconds`, even when 0. A span or a count already past reads as zero.
std::string ToTimerStr(TimeSpan timeSpan, bool withSeconds);
std::string ToTimerStr(int64_t seconds);
std::string ToTimerStr(uint64_t seconds);
template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToTimerStr(I seconds) {
  return ToTimerStr(static_cast<detail::Widened<I>>(seconds));
}
std::string OfTickToTimerStr(int64_t ticks);

// A length of time: no second added, seconds shown when 1 or more; a span or a count already past reads as
// nothing. `longLocalization` writes each unit as its long name after a space ("1 hour 30 minutes"), in the form
// that the number takes in the current language.
std::string ToTimeString(TimeSpan timeSpan, bool longLocalization);
std::string ToTimeString(int64_t seconds, bool longLocalization);
std::string ToTimeString(uint64_t seconds, bool longLocalization);
template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToTimeString(I seconds, bool longLocalization) {
  return ToTimeString(static_cast<detail::Widened<I>>(seconds), longLocalization);
}

// The unit's long name for `count` in the current language: one, few or many (see PluralForm).
// ArgumentOutOfRangeError for a kind outside TimeKind.
std::string GetLongTimeString(int64_t count, TimeKind timeKind);

// --- Moments

// The time from `now` (the game's time) until `moment`, in whole seconds; a moment already past reads as nothing.
std::string ToLocalTimeString(LocalTicks moment, LocalTicks now);
// The time from the device's clock until a UTC moment given in ticks; a moment already past reads as nothing.
std::string ToLocalUtcTimeString(int64_t utcTicks, const IWallClock& clock);
// A UTC moment in ticks shown in `zone`: "HH:mm dd/MM/yyyy", "HH:mm" and "dd/MM/yyyy", the forms of every date and
// time of day that a screen shows. Ticks outside the calendar are taken as its nearer end.
std::string ToDateTimeString(int64_t utcTicks, const ITimeZone& zone);
std::string ToHourMinutString(int64_t utcTicks, const ITimeZone& zone);
std::string ToDayMonthYearString(int64_t utcTicks, const ITimeZone& zone);
// The same forms of a moment already in local time.
std::string ToDateTimeString(DateTime local);
std::string ToDayMonthYearString(DateTime local);

// --- Percentages and colours

// A fraction as "#0.#%" in the invariant symbols: 0.256 reads 25.6%.
std::string ToPersentString(float value);
// Per mille as "#0.#%" in the current symbols (the value divided by 10 as a float): 5 reads 50%.
std::string ToPersentString(int64_t value);
std::string ToPersentString(uint64_t value);
template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToPersentString(I value) {
  return ToPersentString(static_cast<detail::Widened<I>>(value));
}

// "#RRGGBB", alpha dropped. Float channels are clamped to 0 to 1, times 255, truncated.
std::string ToRGBHex(Color color);
std::string ToRGBHex(engine::Color color);
std::string ToRGBHex(Color32 color);
// NaN reads as 0.
uint8_t ToByte(float value);

}  // namespace orbisk::DataFormatEx
