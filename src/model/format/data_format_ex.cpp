/*
 * Writes numbers, amounts, durations, moments, percentages and colours as screen text. The public
 * overloads mostly convert: counts of seconds and ticks become a TimeSpan, UTC ticks become a
 * DateTime, signed amounts become a sign and a magnitude, and a shared routine then does the
 * writing. Range checks sit in those conversions, so Compose relies on getting a span that is not
 * negative. Unit names are fetched from the current LocalizationService during the call, so a
 * finished text does not follow a later change of language.
 */
#include "model/format/data_format_ex.h"

#include <algorithm>
#include <array>

#include "core/errors.h"
#include "core/number_formatter.h"
#include "core/text_format.h"
#include "model/localization/localization_service.h"
#include "model/localization/plural_form.h"

namespace orbisk::DataFormatEx {
namespace {

// Localization keys of one unit, not the words themselves. The table below fills the fields by
// position, so its rows must keep the order short, many, one, few.
struct UnitTerms {
  std::string_view shortTerm, many, one, few;
};

// By TimeKind.
constexpr std::array<UnitTerms, 5> kUnitTerms{{
    {"WeekFormat", "WeekFormatLong", "WeekFormatLongSingle", "WeekFormatLongFew"},
    {"DayFormat", "DayFormatLong", "DayFormatLongSingle", "DayFormatLongFew"},
    {"HourFormat", "HourFormatLong", "HourFormatLongSingle", "HourFormatLongFew"},
    {"MinuteFormat", "MinuteFormatLong", "MinuteFormatLongSingle", "MinuteFormatLongFew"},
    {"SecondFormat", "SecondFormatLong", "SecondFormatLongSingle", "SecondFormatLongFew"},
}};

const UnitTerms& TermsOf(TimeKind kind) {
  // A cast can put any number into a TimeKind. A negative one turns into a huge size_t here, so
  // the single comparison below refuses both ends.
  auto index = static_cast<size_t>(ToUnderlying(kind));
  if (index >= kUnitTerms.size())
    throw ArgumentOutOfRangeError("timeKind", std::to_string(ToUnderlying(kind)), "Not a unit of time");
  return kUnitTerms[index];
}

// The largest count of whole seconds whose ticks still fit an int64_t.
constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / kTicksPerSecond;

// The limit is applied while the count is still unsigned. Cast first, a count above the int64_t
// range would turn negative.
TimeSpan SpanOfSeconds(uint64_t seconds) {
  return TimeSpan::FromSeconds(static_cast<int64_t>(std::min<uint64_t>(seconds, kMaxSeconds)));
}

// Negative counts become 0 before the cast to unsigned, where -5 would otherwise turn into an
// enormous count and read as the longest span.
TimeSpan SpanOfSeconds(int64_t seconds) { return SpanOfSeconds(static_cast<uint64_t>(std::max<int64_t>(seconds, 0))); }

TimeSpan NotBelowZero(TimeSpan span) { return std::max(span, TimeSpan()); }

// a - b, at the nearer end of the range when it leaves it.
int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t result = 0;
  if (!__builtin_sub_overflow(a, b, &result)) return result;
  // The difference can pass the upper end only when b is negative and the lower end only when b is
  // positive, so the sign of b tells which end was crossed.
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The parts stand apart by one space, with none before the first.
void AppendPart(std::string& out, int64_t number, TimeKind unit, bool longNames) {
  if (!out.empty()) out += ' ';
  out += std::to_string(number);
  if (longNames) {
    out += ' ';
    out += GetLongTimeString(number, unit);
  } else {
    out += LocalizationService::Current().Get(TermsOf(unit).shortTerm);
  }
}

// The one builder the countdowns and durations clear and fill, so that a text made every frame reuses its room; one
// per thread, so that a text made off the main thread races none.
std::string& StrBuilding() {
  thread_local std::string builder;
  return builder;
}

// The parts of a countdown or a duration, in the one algorithm both share.
std::string Compose(TimeSpan span, bool withSeconds, int minSeconds, bool longNames) {
  std::string& out = StrBuilding();
  out.clear();
  // Fractions of a second are not looked at. In a countdown this is the text for 3599 seconds
  // left, since ToTimerStr adds one; 3600 left becomes 3601 and reads as 1 hour and 1 second.
  if (span.Days() == 0 && span.Hours() == 1 && span.Minutes() == 0 && span.Seconds() == 0) {
    out = "60";
    if (longNames)
      out += ' ' + GetLongTimeString(60, TimeKind::Minutes);
    else
      out += LocalizationService::Current().Get(TermsOf(TimeKind::Minutes).shortTerm);
    // Returns a copy, because `out` refers to the shared builder that the next call on this thread
    // clears.
    return out;
  }
  // Places left for parts. 8 days, 1 hour, 1 minute and 1 second give 1 week, 1 day and 1 hour;
  // the rest is dropped without rounding.
  int places = 3;
  const int64_t days = span.Days();
  if (days >= 7) {
    AppendPart(out, days / 7, TimeKind::Weeks, longNames);
    places = 2;
  }
  if (days % 7 >= 1) {
    AppendPart(out, days % 7, TimeKind::Days, longNames);
    --places;
  }
  if (places > 0 && span.Hours() >= 1) {
    AppendPart(out, span.Hours(), TimeKind::Hours, longNames);
    --places;
  }
  if (places > 0 && span.Minutes() >= 1) {
    AppendPart(out, span.Minutes(), TimeKind::Minutes, longNames);
    --places;
  }
  // A minSeconds of 0 writes a zero (2 minutes read as 2 minutes 0 seconds), while 1 leaves it
  // out.
  if (withSeconds && places > 0 && span.Seconds() >= minSeconds)
    AppendPart(out, span.Seconds(), TimeKind::Seconds, longNames);
  return out;
}

// Works on bytes, so `from` must be ASCII: in UTF-8 such a byte never occurs inside a longer
// character.
std::string ReplaceAll(std::string_view text, char from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == from)
      out += to;
    else
      out += c;
  }
  return out;
}

// The clamp comes before the DateTime is built, so the zone is given a moment inside the calendar.
DateTime LocalMoment(int64_t utcTicks, const ITimeZone& zone) {
  return zone.ToLocal(DateTime(std::clamp<int64_t>(utcTicks, 0, DateTime::kMaxTicks)));
}

}  // namespace

// Only "," becomes a space afterwards; another group separator in the current symbols would stay
// as it is.
std::string ToCommaString(int64_t number) {
  return ToSpacedString(FormatNumber(number, "n0", NumberFormatInfo::Current()));
}

std::string ToCommaString(uint64_t number) {
  return ToSpacedString(FormatNumber(number, "n0", NumberFormatInfo::Current()));
}

// "0.##" never groups, so there is no separator to space out; a "," here could only be a decimal separator.
std::string ToCommaString(double number) { return FormatNumber(number, "0.##", NumberFormatInfo::Current()); }

std::string ToCommaString(float number) { return FormatNumber(number, "0.##", NumberFormatInfo::Current()); }

std::string ToSpacedString(std::string_view text) { return ReplaceAll(text, ',', "\u2005"); }

std::string ToNoBreakSpaces(std::string_view text) { return ReplaceAll(text, ' ', "\u00A0"); }

// NULs in the middle are dropped too, and the text after them is kept.
std::string RemoveEndSymbol(std::string_view text) {
  std::string out(text);
  std::erase(out, '\0');
  return out;
}

std::string FormatWithDot(uint64_t value, std::string_view letter) {
  std::string out = std::to_string(value / 10);
  if (value % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + value % 10);
  }
  out += letter;
  return out;
}

// Each divisor is a tenth of its unit, so the quotient is in tenths: 1,234,567 / 100,000 = 12
// reads 1.2M. Truncation also keeps 999,999 at 999.9K, where rounding would give 1000K.
std::string ToResourceString(uint64_t amount, bool shortFormat) {
  if (amount >= 1'000'000'000) return FormatWithDot(amount / BDiv, "B");
  if (amount >= 1'000'000) return FormatWithDot(amount / MDiv, "M");
  if (amount >= (shortFormat ? 1'000 : 10'000)) return FormatWithDot(amount / KDiv, "K");
  return ToCommaString(amount);
}

std::string ToResourceString(int64_t amount, bool shortFormat) {
  if (amount >= 0) return ToResourceString(static_cast<uint64_t>(amount), shortFormat);
  // Subtracting from 0 in unsigned arithmetic gives the magnitude even of the smallest int64_t,
  // whose plain negation would overflow.
  return "-" + ToResourceString(0 - static_cast<uint64_t>(amount), shortFormat);
}

std::string ToTimerStr(TimeSpan timeSpan, bool withSeconds) {
  TimeSpan span = NotBelowZero(timeSpan);
  // Within one second of the largest span the extra second is left out, since adding it would
  // overflow.
  if (span.Ticks() <= std::numeric_limits<int64_t>::max() - kTicksPerSecond) span += TimeSpan::FromSeconds(1);
  return Compose(span, withSeconds, 0, false);
}

std::string ToTimerStr(int64_t seconds) { return ToTimerStr(SpanOfSeconds(seconds), true); }

std::string ToTimerStr(uint64_t seconds) { return ToTimerStr(SpanOfSeconds(seconds), true); }

std::string OfTickToTimerStr(int64_t ticks) { return ToTimerStr(TimeSpan(ticks), true); }

std::string ToTimeString(TimeSpan timeSpan, bool longLocalization) {
  return Compose(NotBelowZero(timeSpan), true, 1, longLocalization);
}

std::string ToTimeString(int64_t seconds, bool longLocalization) {
  return ToTimeString(SpanOfSeconds(seconds), longLocalization);
}

std::string ToTimeString(uint64_t seconds, bool longLocalization) {
  return ToTimeString(SpanOfSeconds(seconds), longLocalization);
}

std::string GetLongTimeString(int64_t count, TimeKind timeKind) {
  const UnitTerms& terms = TermsOf(timeKind);
  LocalizationService& service = LocalizationService::Current();
  switch (SelectPluralForm(service.Language(), count)) {
    case PluralForm::One: return service.Get(terms.one);
    case PluralForm::Few: return service.Get(terms.few);
    case PluralForm::Many: break;
  }
  return service.Get(terms.many);
}

std::string ToLocalTimeString(LocalTicks moment, LocalTicks now) {
  // Division drops the fraction toward zero: 1.9 seconds left read as 1, and a moment less than a
  // second away reads as nothing.
  int64_t seconds = SaturatingSub(moment.Ticks(), now.Ticks()) / kTicksPerSecond;
  return ToTimeString(seconds, false);
}

std::string ToLocalUtcTimeString(int64_t utcTicks, const IWallClock& clock) {
  return ToTimeString(TimeSpan(SaturatingSub(utcTicks, clock.UtcNow().Ticks())), false);
}

std::string ToDateTimeString(int64_t utcTicks, const ITimeZone& zone) {
  return ToDateTimeString(LocalMoment(utcTicks, zone));
}

std::string ToHourMinutString(int64_t utcTicks, const ITimeZone& zone) {
  return LocalMoment(utcTicks, zone).ToString("HH:mm");
}

std::string ToDayMonthYearString(int64_t utcTicks, const ITimeZone& zone) {
  return ToDayMonthYearString(LocalMoment(utcTicks, zone));
}

std::string ToDateTimeString(DateTime local) { return local.ToString("HH:mm dd/MM/yyyy"); }

std::string ToDayMonthYearString(DateTime local) { return local.ToString("dd/MM/yyyy"); }

std::string ToPersentString(float value) { return FormatNumber(value, "#0.#%", NumberFormatInfo::Invariant()); }

std::string ToPersentString(int64_t value) {
  return FormatNumber(static_cast<float>(value) / 10.0f, "#0.#%", NumberFormatInfo::Current());
}

std::string ToPersentString(uint64_t value) {
  return FormatNumber(static_cast<float>(value) / 10.0f, "#0.#%", NumberFormatInfo::Current());
}

uint8_t ToByte(float value) {
  // Written as a negation so that NaN, for which `>` is false, goes to 0 along with zero and
  // negative values. Above that, 0.5 gives 127.
  if (!(value > 0)) return 0;
  return static_cast<uint8_t>(std::min(value, 1.0f) * 255.0f);
}

std::string ToRGBHex(Color color) {
  return FormatWith(NumberFormatInfo::Invariant(), "#{0:X2}{1:X2}{2:X2}", ToByte(color.r), ToByte(color.g),
                    ToByte(color.b));
}

std::string ToRGBHex(engine::Color color) { return ToRGBHex(Color{color.r, color.g, color.b, color.a}); }

std::string ToRGBHex(Color32 color) {
  const auto unit = [](std::uint8_t channel) { return static_cast<float>(channel) / 255.0f; };
  return ToRGBHex(Color{unit(color.r), unit(color.g), unit(color.b), unit(color.a)});
}

}  // namespace orbisk::DataFormatEx
