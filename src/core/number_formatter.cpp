/*
 * Turns a number into text in two stages: the value becomes decimal digits with a scale, then a
 * writer lays them out with the given symbols. The entry points wrap the value in a Source, and
 * FormatSource picks the writer: standard for a letter with up to two digits, custom for a pattern
 * of placeholders. Standard formats ask the Source for digits rounded to their needs, while custom
 * formats receive digits prepared beforehand and round those. No state is kept between calls.
 */
#include "core/number_formatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "core/errors.h"

namespace orbisk {

namespace {

constexpr std::string_view kPerMille = "\u2030";
constexpr int kMaxPrecision = 99;

// A decimal number as a digit text: value = 0.d1d2d3… × 10^scale. No leading or trailing zeros; no digits at all
// means zero.
struct Digits {
  // May be set on a zero, such as -0.0 or a small negative rounded away, so writers also check
  // IsZero before writing a sign.
  bool negative = false;
  // 12.5 is "125" with scale 2; 0.05 is "5" with scale -1.
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  // The digit whose place value is 10^(scale - 1 - index); zeros beyond the text.
  char At(int index) const {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
  }
};

// Restores the rule that digits neither start nor end with zero; IsZero depends on it. Only
// leading zeros move the scale: "00500" with scale 3 becomes "5" with scale 1.
void Normalize(Digits& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  d.digits.resize(d.digits.find_last_not_of('0') + 1);
}

Digits FromMagnitude(uint64_t magnitude, bool negative) {
  Digits d{negative, std::to_string(magnitude), 0};
  d.scale = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

// Reads the text of std::to_chars in scientific form: "d.ddde+XX".
Digits FromScientificText(std::string_view text, bool negative) {
  Digits d{negative, {}, 0};
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  std::string_view exponent = text.substr(e + 1);
  // from_chars accepts a minus sign but no plus.
  if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
  int exp = 0;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp);
  // The text has one digit before the point and Digits has none, hence the 1: "1.25e+02" gives
  // "125" with scale 3.
  d.scale = exp + 1;
  Normalize(d);
  return d;
}

// Reads the text of std::to_chars in fixed form: "123.4500".
Digits FromFixedText(std::string_view text, bool negative) {
  Digits d{negative, {}, 0};
  size_t point = text.find('.');
  // "0.05" starts as "005" with scale 1; Normalize makes it "5" with scale -1.
  d.scale = static_cast<int>(point == std::string_view::npos ? text.size() : point);
  for (char c : text)
    if (c != '.') d.digits += c;
  Normalize(d);
  return d;
}

// `count` significant digits, correctly rounded from the exact value; 0 asks for the shortest that reads back.
template <std::floating_point F>
Digits SignificantDigits(F value, int count) {
  // The longest request is 100 digits (E99) plus a point and a short exponent, so the conversion
  // cannot run out of room.
  std::array<char, 160> buffer{};
  F magnitude = std::fabs(value);
  auto result =
      count > 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific,
                                count - 1)
                : std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
  // The sign comes from the original value, as the text was made from its magnitude.
  return FromScientificText(std::string_view(buffer.data(), result.ptr), std::signbit(value));
}

// `decimals` digits after the point, correctly rounded from the exact value.
template <std::floating_point F>
Digits FixedDigits(F value, int decimals) {
  // The largest double has 309 integer digits; a point and at most 101 decimals (P99 asks for two
  // extra) bring that to 411 characters.
  std::array<char, 512> buffer{};
  auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::fixed, decimals);
  return FromFixedText(std::string_view(buffer.data(), result.ptr), std::signbit(value));
}

// Keeps the first `pos` digits, rounding the decimal text halves away from zero.
void RoundDigits(Digits& d, int pos) {
  if (pos >= static_cast<int>(d.digits.size())) return;
  // The first digit lies at least two places below the last one kept, so even a 9 rounds to zero.
  // With pos 0 it can still round up: 0.6 without decimals becomes 1.
  if (pos < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  bool up = d.digits[static_cast<size_t>(pos)] >= '5';
  d.digits.resize(static_cast<size_t>(pos));
  if (up) {
    // The carry swallows trailing nines: "1996" cut to three digits becomes "2" with the same
    // scale. If only nines are left, as in "996" cut to two, the result is "1" with the scale one
    // higher.
    int i = pos - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') --i;
    if (i < 0) {
      d.digits = "1";
      ++d.scale;
    } else {
      d.digits.resize(static_cast<size_t>(i) + 1);
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  Normalize(d);
}

[[noreturn]] void ThrowBadFormat(std::string_view format) {
  throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\"");
}

// ---- standard formats ----

struct Standard {
  char letter;    // upper case
  bool lower;     // the letter was written in lower case
  int precision;  // -1 when not given
};

// Checks the shape only; FormatStandard decides whether the letter is known. A text as short as
// "E00" counts as standard, not as a pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
  if (format.empty() || format.size() > 3) return std::nullopt;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  int precision = -1;
  for (char digit : format.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    precision = (precision < 0 ? 0 : precision * 10) + (digit - '0');
  }
  bool lower = c >= 'a';
  return Standard{static_cast<char>(lower ? c - 'a' + 'A' : c), lower, precision};
}

// The integer part, at least `minDigits` long, grouped in threes when `group` is given.
void AppendIntegerPart(std::string& out, const Digits& d, int minDigits, const std::string* group) {
  // A number below 1 has scale 0 or less and still gets one integer place, filled with 0.
  int count = std::max(d.scale, std::max(minDigits, 1));
  for (int i = 0; i < count; ++i) {
    // Negative in the padding: 5 with minDigits 3 visits -2, -1 and 0 and gives 005.
    int index = d.scale - count + i;
    out += index < 0 ? '0' : d.At(index);
    int remaining = count - 1 - i;
    if (group && remaining > 0 && remaining % 3 == 0) out += *group;
  }
}

void AppendFraction(std::string& out, const Digits& d, int decimals, const NumberFormatInfo& info) {
  if (decimals <= 0) return;
  out += info.decimalSeparator;
  // At supplies zeros on both sides: 0.05 with three decimals reads indices -1, 0 and 1, giving
  // 050.
  for (int j = 0; j < decimals; ++j) out += d.At(d.scale + j);
}

void AppendExponent(std::string& out, int exponent, char letter, bool alwaysSign, int minDigits) {
  out += letter;
  if (exponent < 0)
    out += '-';
  else if (alwaysSign)
    out += '+';
  // Widened before negating, since the lowest int has no positive counterpart.
  std::string digits = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

void AppendSign(std::string& out, const Digits& d, const NumberFormatInfo& info) {
  if (d.negative && !d.IsZero()) out += info.negativeSign;
}

// Fixed or scientific, whichever G picks, from digits already rounded to what is shown.
std::string General(const Digits& d, int maxDigits, bool lower, const NumberFormatInfo& info) {
  std::string out;
  AppendSign(out, d, info);
  // The exponent shown is scale - 1, so 0.0001 (scale -3) stays fixed and 0.00001 (scale -4)
  // becomes 1E-05. At the other end, 1234 rounded to two digits has scale 4, above 2, and gives
  // 1.2E+03.
  if (!d.IsZero() && (d.scale > maxDigits || d.scale < -3)) {
    out += d.digits[0];
    if (d.digits.size() > 1) out.append(info.decimalSeparator).append(d.digits, 1);
    AppendExponent(out, d.scale - 1, lower ? 'e' : 'E', true, 2);
    return out;
  }
  AppendIntegerPart(out, d, 1, nullptr);
  // Zero or negative when no digit lies behind the point; AppendFraction then writes nothing.
  int decimals = static_cast<int>(d.digits.size()) - d.scale;
  AppendFraction(out, d, decimals, info);
  return out;
}

// How each standard format gets its digits from the value: exactly for integers, correctly rounded for floats.
struct Source {
  // When set, it takes precedence over dbl and flt.
  std::optional<Digits> exact;  // integers
  double dbl = 0;
  // Kept apart from dbl because the shortest text depends on the type: 0.1f gives 0.1, but the
  // same value as a double needs many more digits.
  float flt = 0;
  bool isFloat = false;  // single precision
  int bits = 64;
  uint64_t raw = 0;  // the integer's two's-complement bits, for X

  Digits Fixed(int decimals) const {
    // An integer has no decimals to round.
    if (exact) return *exact;
    return isFloat ? FixedDigits(flt, decimals) : FixedDigits(dbl, decimals);
  }
  Digits Significant(int count) const {
    if (exact) {
      Digits d = *exact;
      if (count > 0) RoundDigits(d, count);
      return d;
    }
    return isFloat ? SignificantDigits(flt, count) : SignificantDigits(dbl, count);
  }
};

std::string FormatStandard(const Source& src, const Standard& standard, std::string_view format,
                           const NumberFormatInfo& info) {
  if (standard.precision > kMaxPrecision) ThrowBadFormat(format);
  std::string out;
  switch (standard.letter) {
    case 'D': {
      if (!src.exact) ThrowBadFormat(format);
      AppendSign(out, *src.exact, info);
      AppendIntegerPart(out, *src.exact, standard.precision, nullptr);
      return out;
    }
    case 'X': {
      if (!src.exact) ThrowBadFormat(format);
      // A negative value is sign-extended in raw, so it is cut to its own width: an 8-bit -1 gives
      // FF. Width 64 is kept apart because shifting by 64 is undefined.
      uint64_t bits = src.bits >= 64 ? src.raw : src.raw & ((uint64_t{1} << src.bits) - 1);
      std::array<char, 20> buffer{};
      auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
      std::string hex(buffer.data(), result.ptr);
      // to_chars writes hexadecimal letters in lower case.
      if (!standard.lower)
        std::ranges::transform(hex, hex.begin(), [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
      if (static_cast<int>(hex.size()) < standard.precision)
        out.append(static_cast<size_t>(standard.precision) - hex.size(), '0');
      return out + hex;
    }
    case 'F':
    case 'N': {
      int decimals = standard.precision < 0 ? 2 : standard.precision;
      Digits d = src.Fixed(decimals);
      // The sign is judged on the rounded digits: -0.004 under F2 gives 0.00 without a minus.
      AppendSign(out, d, info);
      AppendIntegerPart(out, d, 1, standard.letter == 'N' ? &info.groupSeparator : nullptr);
      AppendFraction(out, d, decimals, info);
      return out;
    }
    case 'P': {
      int decimals = standard.precision < 0 ? 2 : standard.precision;
      // Rounds two places further than shown, then moves the point: 0.1234 under P1 becomes 0.123
      // and prints as 12.3. Multiplying the value by 100 instead could bring in a rounding error.
      Digits d = src.Fixed(decimals + 2);
      // Zero keeps scale 0, or its integer part would be written as 00.
      if (!d.IsZero()) d.scale += 2;
      AppendSign(out, d, info);
      AppendIntegerPart(out, d, 1, &info.groupSeparator);
      AppendFraction(out, d, decimals, info);
      return out + " " + info.percentSymbol;
    }
    case 'E': {
      int decimals = standard.precision < 0 ? 6 : standard.precision;
      // One digit goes before the point: 1234.5 under E2 yields "123" with scale 4 and prints
      // 1.23E+003. At restores trailing zeros that Normalize removed.
      Digits d = src.Significant(decimals + 1);
      AppendSign(out, d, info);
      out += d.At(0);
      if (decimals > 0) {
        out += info.decimalSeparator;
        for (int i = 1; i <= decimals; ++i) out += d.At(i);
      }
      AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, standard.lower ? 'e' : 'E', true, 3);
      return out;
    }
    case 'G':
    case 'R': {
      // 0 asks for the shortest digits, or for all of an integer's. R ignores a given precision.
      int precision = standard.letter == 'R' || standard.precision <= 0 ? 0 : standard.precision;
      Digits d = src.Significant(precision);
      int maxDigits = precision;
      // Without a precision, integers never turn scientific. Floating values do once the scale
      // passes 7 or 15, or their own digit count if larger: 1e15 has scale 16 and gives 1E+15.
      if (precision == 0)
        maxDigits = src.exact ? std::numeric_limits<int>::max()
                              : std::max(static_cast<int>(d.digits.size()), src.isFloat ? 7 : 15);
      return General(d, maxDigits, standard.lower, info);
    }
    default: ThrowBadFormat(format);
  }
}

// ---- custom formats ----

bool StartsExponent(std::string_view s, size_t i) {
  // An E without a 0 after it, directly or behind one sign, is ordinary text. Scan and
  // FormatCustom must both use this test to agree on what is an exponent.
  if (i + 1 >= s.size()) return false;
  char next = s[i + 1];
  if (next == '0') return true;
  return (next == '+' || next == '-') && i + 2 < s.size() && s[i + 2] == '0';
}

// Skips a quoted literal or an escape at `i`; returns the literal text and moves `i` past it, or nullopt.
std::optional<std::string_view> Literal(std::string_view s, size_t& i) {
  char c = s[i];
  if (c == '\\') {
    // A backslash at the very end gives an empty text, which still counts as a literal, so the
    // caller's loop moves on.
    std::string_view text = i + 1 < s.size() ? s.substr(i + 1, 1) : std::string_view{};
    i += 1 + text.size();
    return text;
  }
  if (c == '\'' || c == '"') {
    size_t close = s.find(c, i + 1);
    // An unclosed quote runs to the end.
    if (close == std::string_view::npos) close = s.size();
    std::string_view text = s.substr(i + 1, close - i - 1);
    i = std::min(close + 1, s.size());
    return text;
  }
  return std::nullopt;
}

// Moves `i` past a quoted literal or an escape at `i`; false when there is none.
bool SkipLiteral(std::string_view s, size_t& i) { return Literal(s, i).has_value(); }

// Returns one to three views into `format`, which must outlive them. Semicolons inside literals do
// not split.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0, i = 0;
  while (i < format.size()) {
    if (SkipLiteral(format, i)) continue;
    if (format[i] == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
      if (sections.size() == 2) break;  // a third section runs to the end
    }
    ++i;
  }
  sections.push_back(format.substr(start));
  return sections;
}

// 0 positive, 1 negative, 2 zero; an absent or empty section falls back to the first.
size_t PickSection(const std::vector<std::string_view>& sections, size_t wanted) {
  return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
}

struct Layout {
  int digitCount = 0;   // placeholders
  int decimalPos = -1;  // placeholders before the point
  // The maximum means the pattern has no 0 placeholder.
  int firstZero = std::numeric_limits<int>::max();
  // Placeholders up to and including the last 0.
  int lastZero = 0;
  int scaleAdjust = 0;
  bool grouping = false;
  bool scientific = false;
};

// Measures a section before anything is written: "#,##0.00" gives digitCount 6, decimalPos 4,
// firstZero 3, lastZero 6 and grouping. FormatCustom walks the same characters again, so both
// loops must recognise the same symbols.
Layout Scan(std::string_view s) {
  Layout l;
  int groupPos = -1, groupCount = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (SkipLiteral(s, i)) continue;
    char c = s[i];
    if (c == '#') {
      ++l.digitCount;
    } else if (c == '0') {
      if (l.firstZero == std::numeric_limits<int>::max()) l.firstZero = l.digitCount;
      ++l.digitCount;
      l.lastZero = l.digitCount;
    } else if (c == '.') {
      if (l.decimalPos < 0) l.decimalPos = l.digitCount;
    } else if (c == ',') {
      // Commas before the first placeholder or behind the point have no effect.
      if (l.digitCount > 0 && l.decimalPos < 0) {
        if (groupPos >= 0) {
          // Adjacent commas are counted, as they may turn out to scale. A comma at a later place
          // shows that the earlier one stood between digits.
          if (groupPos == l.digitCount) {
            ++groupCount;
            ++i;
            continue;
          }
          l.grouping = true;
        }
        groupPos = l.digitCount;
        groupCount = 1;
      }
    } else if (c == '%') {
      l.scaleAdjust += 2;
    } else if (s.substr(i, kPerMille.size()) == kPerMille) {
      l.scaleAdjust += 3;
      i += kPerMille.size();
      continue;
    } else if ((c == 'E' || c == 'e') && StartsExponent(s, i)) {
      l.scientific = true;
      ++i;
      if (s[i] == '+' || s[i] == '-') ++i;
      while (i < s.size() && s[i] == '0') ++i;
      continue;
    }
    ++i;
  }
  if (l.decimalPos < 0) l.decimalPos = l.digitCount;
  // The role of the last commas is known only now: "0,," shows 1234567 as 1, while "#,##0" shows
  // it as 1,234,567.
  if (groupPos >= 0) {
    // Commas right before the point divide by a thousand each; commas between digits group.
    if (groupPos == l.decimalPos)
      l.scaleAdjust -= groupCount * 3;
    else
      l.grouping = true;
  }
  return l;
}

std::string FormatCustom(Digits d, std::string_view format, const NumberFormatInfo& info) {
  auto sections = SplitSections(format);
  size_t section = PickSection(sections, d.IsZero() ? 2 : (d.negative ? 1 : 0));
  Layout l;
  // Rounding may turn the number into zero, which then takes the zero section, laid out afresh.
  for (int attempt = 0; attempt < 2; ++attempt) {
    l = Scan(sections[section]);
    if (d.IsZero()) break;
    // Scaling comes before rounding, so that rounding works on the number as shown: 0.125 under
    // "0%" becomes 12.5 and then 13.
    d.scale += l.scaleAdjust;
    // 1234.567 under "0.00" keeps 4 + 3 - 1 = 6 digits, that is 1234.57. With an exponent, each
    // placeholder takes one digit, whatever the scale.
    RoundDigits(d, l.scientific ? l.digitCount : d.scale + l.digitCount - l.decimalPos);
    if (!d.IsZero()) break;
    // -0.3 under "0;(0)" starts in the second section, rounds to zero and, for lack of a third,
    // ends in the first as 0.
    size_t zero = PickSection(sections, 2);
    if (zero == section) break;
    section = zero;
  }
  std::string_view s = sections[section];

  // Both bounds count places from the point, and zeros are compulsory from place firstZero down to
  // lastZero + 1. "#,##0.00" gives 1 and -2.
  int firstZero = l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
  int lastZero = l.lastZero > l.decimalPos ? l.decimalPos - l.lastZero : 0;
  // The place of the next digit: 1 for the units, 0 for the first decimal, negative after that.
  int digPos = l.scientific ? l.decimalPos : std::max(d.scale, l.decimalPos);
  // Above 0 it counts integer digits the pattern has no room for, below 0 the placeholders ahead
  // of the first digit: 7 under "000" gives -2, hence 007.
  int adjust = l.scientific ? 0 : d.scale - l.decimalPos;
  size_t next = 0;  // the next digit of d to write
  auto nextDigit = [&]() -> std::optional<char> {
    if (next < d.digits.size()) return d.digits[next++];
    return std::nullopt;
  };
  auto group = [&](std::string& out) {
    // Must run after a digit is written and before digPos drops: 1234 starts at place 4, so the
    // separator follows the 1.
    if (l.grouping && digPos > 1 && (digPos - 1) % 3 == 0) out += info.groupSeparator;
  };

  std::string out;
  // A section for negative numbers writes its own sign, as the brackets in "0;(0)" do.
  if (d.negative && section == 0 && !d.IsZero()) out += info.negativeSign;
  bool decimalWritten = false;
  size_t i = 0;
  while (i < s.size()) {
    if (auto text = Literal(s, i)) {
      out += *text;
      continue;
    }
    char c = s[i];
    // 12345 under "0" writes 1234 here and leaves the 5 to the placeholder. The point is included
    // for patterns such as ".00", which have no placeholder before it.
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // The number has more integer digits than the pattern: they all go where the first placeholder is.
      while (adjust > 0) {
        out += nextDigit().value_or('0');
        group(out);
        --digPos;
        --adjust;
      }
    }
    if (c == '#' || c == '0') {
      std::optional<char> digit;
      if (adjust < 0) {
        ++adjust;
        // Left of the point, a # ahead of the first 0 stays blank. Behind the point the zero is
        // always written: 0.05 under "#.##" gives .05.
        if (digPos <= firstZero) digit = '0';
      } else {
        digit = nextDigit();
        // The digits are used up; zeros go on only as far as the last 0 placeholder: 1.5 under
        // "0.00#" gives 1.50.
        if (!digit && digPos > lastZero) digit = '0';
      }
      if (digit) {
        out += *digit;
        group(out);
      }
      --digPos;
    } else if (c == '.') {
      // Written once, and only if a decimal follows: under "0.##", 5 stays 5 and 5.5 becomes 5.5.
      if (digPos == 0 && !decimalWritten && (lastZero < 0 || (l.decimalPos < l.digitCount && next < d.digits.size()))) {
        out += info.decimalSeparator;
        decimalWritten = true;
      }
    } else if (c == ',') {
      // grouping and scaling are already applied
    } else if (c == '%') {
      out += info.percentSymbol;
    } else if (s.substr(i, kPerMille.size()) == kPerMille) {
      out += info.perMilleSymbol;
      i += kPerMille.size();
      continue;
    } else if ((c == 'E' || c == 'e') && StartsExponent(s, i)) {
      ++i;
      bool alwaysSign = s[i] == '+';
      if (s[i] == '+' || s[i] == '-') ++i;
      int zeros = 0;
      while (i < s.size() && s[i] == '0') ++zeros, ++i;
      // The exponent makes up for the digits placed before the point: 1234.5 under "0.0e+0" has
      // scale 4 and decimalPos 1, giving 1.2e+3.
      if (l.scientific) AppendExponent(out, d.IsZero() ? 0 : d.scale - l.decimalPos, c, alwaysSign, zeros);
      continue;
    } else {
      out += c;
    }
    ++i;
  }
  return out;
}

// customDigits is read only by the last branch; the standard formats take their digits from src.
std::string FormatSource(const Source& src, const Digits& customDigits, std::string_view format,
                         const NumberFormatInfo& info) {
  if (format.empty()) return FormatStandard(src, {'G', false, -1}, "G", info);
  if (auto standard = ParseStandard(format)) return FormatStandard(src, *standard, format, info);
  return FormatCustom(customDigits, format, info);
}

template <std::floating_point F>
std::string FormatFloating(F value, std::string_view format, const NumberFormatInfo& info) {
  // Values that are not finite return before the format is examined, so an invalid format raises
  // no error for them.
  if (std::isnan(value)) return info.nanSymbol;
  if (std::isinf(value)) return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
  Source src;
  src.isFloat = std::same_as<F, float>;
  src.dbl = static_cast<double>(value);
  src.flt = static_cast<float>(value);
  bool custom = !format.empty() && !ParseStandard(format);
  // Limiting the digits hides binary residue: 0.1 + 0.2 shows as 0.3 however many placeholders
  // follow.
  Digits digits = custom ? SignificantDigits(value, src.isFloat ? 7 : 15) : Digits{};
  return FormatSource(src, digits, format, info);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, const NumberFormatInfo& info) {
  return FormatFloating(value, format, info);
}

std::string FormatNumber(float value, std::string_view format, const NumberFormatInfo& info) {
  return FormatFloating(value, format, info);
}

namespace detail {

std::string FormatSigned(int64_t value, int bits, std::string_view format, const NumberFormatInfo& info) {
  // Negated as unsigned, because the lowest int64_t has no positive counterpart; the wrap-around
  // gives its magnitude, 2^63.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  Source src;
  src.exact = FromMagnitude(magnitude, value < 0);
  src.bits = bits;
  src.raw = static_cast<uint64_t>(value);
  return FormatSource(src, *src.exact, format, info);
}

std::string FormatUnsigned(uint64_t value, int bits, std::string_view format, const NumberFormatInfo& info) {
  Source src;
  src.exact = FromMagnitude(value, false);
  src.bits = bits;
  src.raw = value;
  // Integers pass all their digits to a custom format, without the limit that applies to floating
  // values.
  return FormatSource(src, *src.exact, format, info);
}

}  // namespace detail

}  // namespace orbisk
