/*
 * Checks the string helpers against tables of inputs and expected outputs, then enum parsing by
 * name, replacement of a colour's alpha and the index test of a substring span. The table rows
 * carry the edge cases, such as empty text, blanks the default set leaves alone and malformed
 * colours. Most checks stream their input, so a failing row names itself.
 */
#include "core/string_ex.h"

#include <gtest/gtest.h>

#include "core/color_extension.h"
#include "core/errors.h"
#include "core/substring_info.h"
#include "support/log_capture.h"

namespace orbisk {

enum class ButtonKind { Build = 0, Map = 1 };
ORBISK_ENUM_NAMES(ButtonKind, Build, Map)

namespace {

TEST(StringEx, ToUnderscore) {
  struct Case {
    std::string input, expected;
  };
  // A capital gets an underscore before it only after a small letter or a digit: "aBC" becomes
  // "a_bc", while the opening run of "ABCd" stays whole.
  for (const auto& [input, expected] :
       {Case{"HeroSkills", "hero_skills"}, Case{"Level10Up", "level10_up"}, Case{"ABCd", "abcd"}, Case{"aBC", "a_bc"},
        Case{"my-name", "my_name"}, Case{"", ""}}) {
    EXPECT_EQ(StringEx::ToUnderscore(input), expected) << input;
  }
}

TEST(StringEx, TrimDropsBlanksAtBothEndsOnly) {
  struct Case {
    std::string input, expected;
  };
  // Vertical tab and form feed are not in the default set, so the last row comes back unchanged.
  for (const auto& [input, expected] : {Case{" \t Content-Type \r\n", "Content-Type"}, Case{"a b", "a b"},
                                        Case{"\n\t \r", ""}, Case{"", ""}, Case{"\vx\f", "\vx\f"}}) {
    EXPECT_EQ(StringEx::Trim(input), expected) << input;
  }
  struct SetCase {
    std::string input, blanks, expected;
  };
  // The given set replaces the default one, so an empty set trims nothing. In "{1,{2}}" the trim
  // stops at "1" and "2", which keeps the inner opening brace.
  for (const auto& [input, blanks, expected] :
       {SetCase{"\vx\f", " \v\f", "x"}, SetCase{"{1,{2}}", "{}", "1,{2"}, SetCase{"{}", "{}", ""},
        SetCase{" x ", "", " x "}, SetCase{"", "{}", ""}}) {
    EXPECT_EQ(StringEx::Trim(input, blanks), expected) << input << " less " << blanks;
  }
}

TEST(StringEx, ToNonRichStringRemovesTagsWithinALine) {
  struct Case {
    std::string input, expected;
  };
  // A tag runs from the first "<" to the nearest ">" on the same line. "<a<b>c>" therefore loses
  // "<a<b>" and keeps "c>".
  for (const auto& [input, expected] : {Case{"<color=#FF0000>word</color>", "word"}, Case{"a < b", "a < b"},
                                        Case{"<b\n>x", "<b\n>x"}, Case{"<a<b>c>", "c>"}, Case{"x<>y", "xy"}}) {
    EXPECT_EQ(StringEx::ToNonRichString(input), expected) << input;
  }
  EXPECT_EQ(StringEx::ColoredRichText("5", "FF0000"), "<color=#FF0000>5</color>");
}

TEST(StringEx, HexToColorParsesHtmlColourTexts) {
  struct Case {
    std::string text;
    Color expected;
  };
  // Short forms double each digit, so the 8 in "#0F08" is 0x88, or 136. "#FF00" is read as four
  // such digits, the last being alpha. Malformed text yields a default Color and no exception.
  for (const auto& [text, expected] : {
           Case{"#FF0000", {1, 0, 0, 1}},
           Case{"#00ff0080", {0, 1, 0, 128 / 255.f}},
           Case{"#F00", {1, 0, 0, 1}},
           Case{"#0F08", {0, 1, 0, 136 / 255.f}},
           Case{"Red", {1, 0, 0, 1}},
           Case{"#GG0000", {}},
           Case{"FF0000", {}},
           Case{"#FF00", {1, 1, 0, 0}},
           Case{"", {}},
       }) {
    EXPECT_EQ(StringEx::HexToColor(text), expected) << text;
  }
}

TEST(StringEx, ToEnumReturnsTheMemberOrWarnsAndThrows) {
  EXPECT_EQ(StringEx::ToEnum<ButtonKind>("Map"), ButtonKind::Map);
  LogCapture log;
  try {
    // Names match by exact case, so "map" fails although "Map" is a member.
    StringEx::ToEnum<ButtonKind>("map");
    FAIL() << "no error";
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "ButtonKind Parse");
  }
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Can't find ButtonKind map"), std::string::npos);
}

TEST(ColorExtension, WithAlphaKeepsTheColourAndTakesAnyAlpha) {
  Color color{0.1f, 0.2f, 0.3f, 0.4f};
  // Alpha is not clamped: -1 and 2 come back as given.
  for (float a : {0.f, 0.5f, -1.f, 2.f}) EXPECT_EQ(ColorExtension::WithAlpha(color, a), (Color{0.1f, 0.2f, 0.3f, a}));
}

TEST(SubstringInfo, ContainsIndexCoversTheSpanOnly) {
  SubstringInfo info;
  info.index = 4;
  info.ContentLength = 3;
  // Five characters in six bytes, so a total of 5 means characters are counted. The literal is
  // split because the "2" would otherwise be read as part of the hex escape before it.
  info.original =
      "(1\xC3\xA9"
      "2)";
  EXPECT_FALSE(info.ContainsIndex(3));
  EXPECT_TRUE(info.ContainsIndex(4));
  EXPECT_TRUE(info.ContainsIndex(6));
  EXPECT_FALSE(info.ContainsIndex(7));
  EXPECT_EQ(info.TotalLength(), 5);
  info.ContentLength = 0;
  EXPECT_FALSE(info.ContainsIndex(4));
  // Index plus length does not fit in 32 bits here, yet the last index must still count as inside.
  info.index = INT32_MAX;
  info.ContentLength = 1;
  EXPECT_TRUE(info.ContainsIndex(INT32_MAX));
}

}  // namespace
}  // namespace orbisk
