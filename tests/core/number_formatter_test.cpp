/*
 * Checks how numbers and composite strings are turned into text, by comparing whole output
 * strings. The number tests go from doubles to floats to integers, because each kind takes its
 * digits differently, and end with custom symbols and refused formats. The composite tests then
 * place such formats inside numbered items and add widths, escapes and enum names. The symbols
 * used by default are shared state, so the test that replaces them puts the old ones back.
 */
#include "core/number_formatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/log.h"
#include "core/text_format.h"

namespace orbisk {
namespace {

struct Case {
  std::string format;
  double value;
  std::string expected;
};

TEST(NumberFormatter, DoublesInStandardAndCustomFormats) {
  for (const auto& [format, value, expected] : {
           // Some rows worth tracing: 1.005 is stored slightly below its decimal value, but
           // cutting it to 15 digits restores 1.005, which then rounds up to 1.01. In "#,##0,,",
           // each trailing comma divides by 1000, so 1234567 becomes 1.23 and prints as 1. In the
           // three-section format, -0.01 rounds to zero at one decimal and so moves from the
           // negative section to the zero section. The per mille sign multiplies by 1000, and 12.5
           // becomes 13.
           Case{"", 123.456, "123.456"},
           Case{"", 1e16, "1E+16"},
           Case{"", 1e14, "100000000000000"},
           Case{"", 0.0001, "0.0001"},
           Case{"", 1e-5, "1E-05"},
           Case{"", -0.0, "0"},
           Case{"n0", 1234567.4, "1,234,567"},
           Case{"N2", -1234.5678, "-1,234.57"},
           Case{"F2", 1234.5678, "1234.57"},
           Case{"F2", 0.125, "0.12"},  // standard formats: the exact value, halves to even
           Case{"F0", -0.4, "0"},
           Case{"P1", 0.125, "12.5 %"},
           Case{"E2", 1234.5, "1.23E+003"},
           Case{"G2", 12345, "1.2E+04"},
           Case{"0.##", 2.5, "2.5"},
           Case{"0.##", 3, "3"},
           Case{"0.##", 0.375, "0.38"},  // custom formats: 15 digits, then halves away from zero
           Case{"0.##", 1.005, "1.01"},
           Case{"0.##", -0.001, "0"},
           Case{"0.##", 1234567.891, "1234567.89"},
           Case{"#0.#%", 0.356, "35.6%"},
           Case{"#0.#%", 0.0004, "0%"},
           Case{"##.##", 0.5, ".5"},
           Case{"##.##", 12.345, "12.35"},
           Case{"#", 0, ""},
           Case{"0.0", 7, "7.0"},
           Case{"0.", 0.5, "1"},
           Case{"00", 5, "05"},
           Case{"00", 123, "123"},
           Case{"#,##0.00", 1234567.891, "1,234,567.89"},
           Case{"#,##0,,", 1234567, "1"},
           Case{"0,0", 1234, "1,234"},
           Case{"0;(0)", -5, "(5)"},
           Case{"0.0;(0.0);zero", -0.01, "zero"},
           Case{"'#'0", 5, "#5"},
           Case{"\\#0 pts", 5, "#5 pts"},
           Case{"0.00E+00", 0.3, "3.00E-01"},
           Case{"0\u2030", 0.0125, "13\u2030"},
       }) {
    EXPECT_EQ(FormatNumber(value, format), expected) << format << " of " << value;
  }
}

TEST(NumberFormatter, FloatsUseSinglePrecisionDigits) {
  // Widening to double before choosing digits would expose the float's error, as in
  // 0.100000001490116.
  EXPECT_EQ(FormatNumber(0.1f), "0.1");
  EXPECT_EQ(FormatNumber(0.256f, "#0.#%"), "25.6%");
  EXPECT_EQ(FormatNumber(1.f, "#0.#%"), "100%");
  EXPECT_EQ(FormatNumber(0.001f, "#0.#%"), "0.1%");
  // 2^24 needs all eight digits to be told from its neighbouring floats and is written out; 1e7
  // needs one digit and takes exponent form.
  EXPECT_EQ(FormatNumber(16777216.f), "16777216");
  EXPECT_EQ(FormatNumber(1e7f), "1E+07");
  EXPECT_EQ(FormatNumber(1.1f, "F2"), "1.10");
}

TEST(NumberFormatter, IntegersAreExact) {
  EXPECT_EQ(FormatNumber(int64_t{-1234567}, "n0"), "-1,234,567");
  // The magnitude of INT64_MIN does not fit in int64_t, so plain negation before printing would
  // overflow.
  EXPECT_EQ(FormatNumber(INT64_MIN), "-9223372036854775808");
  // This value has more digits than a double can hold; a detour through floating point would alter
  // the last ones.
  EXPECT_EQ(FormatNumber(UINT64_MAX, "N0"), "18,446,744,073,709,551,615");
  EXPECT_EQ(FormatNumber(42, "D5"), "00042");
  // The precision counts digits, so the minus sign comes on top of the five.
  EXPECT_EQ(FormatNumber(-42, "D5"), "-00042");
  EXPECT_EQ(FormatNumber(1234, "X"), "4D2");
  EXPECT_EQ(FormatNumber(255, "x4"), "00ff");
  // Negative values print their two's complement bits at the width of the argument's own type:
  // eight hex digits for int, two for int8_t.
  EXPECT_EQ(FormatNumber(-1, "X"), "FFFFFFFF");
  EXPECT_EQ(FormatNumber(int8_t{-1}, "X2"), "FF");
  EXPECT_EQ(FormatNumber(5, "F2"), "5.00");
  // Letters around the placeholders are copied as they are; the two zeros take the number, padded
  // to 07.
  EXPECT_EQ(FormatNumber(7, "Citadel_lv00"), "Citadel_lv07");
  EXPECT_EQ(FormatNumber(1500, "#0.#%"), "150000%");
}

TEST(NumberFormatter, SymbolsAndErrors) {
  NumberFormatInfo spaced;
  // U+2005 takes three bytes in UTF-8, so separators must be handled as strings, not single chars.
  spaced.groupSeparator = "\u2005";
  spaced.decimalSeparator = ",";
  EXPECT_EQ(FormatNumber(1234567.5, "N1", spaced), "1\u2005234\u2005567,5");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
  // NaN and infinities have no digits to place, so the pattern is ignored.
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "0.##"), "-Infinity");
  // D accepts integers only, and a lone letter that names no standard format is an error rather
  // than literal text.
  EXPECT_THROW(FormatNumber(1.5, "D2"), FormatError);
  EXPECT_THROW(FormatNumber(1, "Z"), FormatError);
}

enum class Resource { Food = 1, Wood = 2 };
// Registers the names that let Format print Wood; a value without a name, such as 9 below, prints
// as its number.
ORBISK_ENUM_NAMES(Resource, Food, Wood)

TEST(TextFormat, CompositeItemsWidthsAndEscapes) {
  EXPECT_EQ(Format("{0} of {1}", 3, "ten"), "3 of ten");
  EXPECT_EQ(Format("{0:n0} gold, {1:0.##}%", 1234567, 12.345), "1,234,567 gold, 12.35%");
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(Format("[{0,4}|{0,-4}]", 42), "[  42|42  ]");
  EXPECT_EQ(Format("{0,3}", "\xC3\xA9"), "  \xC3\xA9");  // widths count characters
  EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
  // An index without an argument and an item without a closing brace both stay in the output
  // unchanged instead of throwing.
  EXPECT_EQ(Format("{1} {0", 1), "{1} {0");
  EXPECT_EQ(Format("{0} {1} {2}", true, Resource::Wood, static_cast<Resource>(9)), "True Wood 9");
  // An argument is never read as a format.
  EXPECT_EQ(Format("{0}", "{0}{1}"), "{0}{1}");
  std::string args[] = {"a", "b"};
  EXPECT_EQ(FormatComposite("{0}: {1} {2}", std::span<const std::string>(args)), "a: b {2}");
}

TEST(TextFormat, CurrentSymbolsApplyUnlessOthersAreGiven) {
  // Saved so that the replaced symbols do not leak into tests that run later in the same process.
  NumberFormatInfo previous = NumberFormatInfo::Current();
  NumberFormatInfo spaced;
  spaced.groupSeparator = " ";
  NumberFormatInfo::SetCurrent(spaced);
  EXPECT_EQ(Format("{0:n0}", 1234), "1 234");
  EXPECT_EQ(FormatWith(NumberFormatInfo::Invariant(), "{0:n0}", 1234), "1,234");
  NumberFormatInfo::SetCurrent(previous);
}

}  // namespace
}  // namespace orbisk
