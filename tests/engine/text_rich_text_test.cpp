/*
 * Feeds markup strings to RichTextParser::Parse and checks the RichText that comes back: the text
 * without its accepted tags, the spans that style ranges of it and the pictures set into it. The
 * first test runs a table over what is accepted or refused, and the other two look closely at span
 * ranges, pictures and underline settings. Each test parses afresh, so they share no state.
 */
#include <gtest/gtest.h>

#include "engine/text/rich_text_parser.h"

namespace orbisk::engine {
namespace {

TEST(RichTextParser, KnownTagsBecomeSpansAndAnythingElseStaysAsWritten) {
  struct Case {
    const char* markup;
    const char* text;
    // How many spans the markup yields; a tag left open to the end of the text counts too, while a
    // refused tag adds none and stays in the text with its closing tag.
    size_t spans;
  };
  for (const Case& c : {
           Case{"<color=#ff0000>red</color> plain", "red plain", 1},
           Case{"<color=red>a</color><color='#00ff00'>b</color>", "ab", 2},
           Case{"<b><u>both</u></b>", "both", 2},
           Case{"<u=#4a86c5>line</u>", "line", 1},
           Case{"<u=nonsense>x</u>", "<u=nonsense>x</u>", 0},
           Case{"<size=48>big</size>", "big", 1},
           Case{"open <b>to the end", "open to the end", 1},
           Case{"</b>stray close", "</b>stray close", 0},
           Case{"<color=nonsense>x</color>", "<color=nonsense>x</color>", 0},
           Case{"<size=abc>x</size>", "<size=abc>x</size>", 0},
           Case{"<size=-3>x", "<size=-3>x", 0},
           Case{"<b=1>x", "<b=1>x", 0},
           Case{"<unknown>x</unknown>", "<unknown>x</unknown>", 0},
           Case{"a < b > c", "a < b > c", 0},
           Case{"<<b>x</b>", "<x", 1},
           Case{"never closed <color=red", "never closed <color=red", 0},
           Case{"<>", "<>", 0},
           Case{"<u offset=2 scale=1.5>x</u>", "x", 1},
           Case{"<u=#0000ff offset=-3>x</u>", "x", 1},
           Case{"<u offset=high>x</u>", "<u offset=high>x</u>", 0},
           Case{"<u thick=2>x</u>", "<u thick=2>x</u>", 0},
           Case{"<b offset=1>x</b>", "<b offset=1>x</b>", 0},
       }) {
    RichText rich = RichTextParser::Parse(c.markup);
    EXPECT_EQ(rich.text, c.text) << c.markup;
    EXPECT_EQ(rich.spans.size(), c.spans) << c.markup;
  }
}

TEST(RichTextParser, SpansCoverTheirTextAndPicturesHoldAPlace) {
  RichText rich = RichTextParser::Parse("<b>ab<color=#00f>cd</color></b>e<img=coin>f<img='gem'/>");
  ASSERT_EQ(rich.spans.size(), 2u);
  // Spans come in the order their tags close, so the inner colour precedes the bold that opened
  // first. The end is exclusive: "cd" is 2 to 4 in "abcde".
  EXPECT_EQ(rich.spans[0].kind, RichSpan::Kind::Color);
  EXPECT_EQ(rich.spans[0].begin, 2u);
  EXPECT_EQ(rich.spans[0].end, 4u);
  EXPECT_FLOAT_EQ(rich.spans[0].color.b, 1);
  EXPECT_EQ(rich.spans[1].kind, RichSpan::Kind::Bold);
  EXPECT_EQ(rich.spans[1].begin, 0u);
  EXPECT_EQ(rich.spans[1].end, 4u);
  ASSERT_EQ(rich.pictures.size(), 2u);
  EXPECT_EQ(rich.pictures[0].name, "coin");
  EXPECT_EQ(rich.pictures[1].name, "gem");
  std::string placeholder(RichTextParser::kPicturePlaceholder);
  EXPECT_EQ(rich.text, "abcde" + placeholder + "f" + placeholder);
  // The picture sits after the five letters of "abcde", at the start of its own placeholder.
  EXPECT_EQ(rich.pictures[0].offset, 5u);
}

TEST(RichTextParser, AnUnderlineTakesTheTextsColourOrItsOwn) {
  RichText rich = RichTextParser::Parse("<u>a</u><u=#0000ff>b</u>");
  ASSERT_EQ(rich.spans.size(), 2u);
  // Zero alpha marks an underline without a colour of its own; a colour given in the tag arrives
  // with alpha 1.
  EXPECT_FLOAT_EQ(rich.spans[0].color.a, 0) << "the text's colour";
  EXPECT_FLOAT_EQ(rich.spans[1].color.a, 1);
  EXPECT_FLOAT_EQ(rich.spans[1].color.b, 1);
  EXPECT_FLOAT_EQ(rich.spans[1].color.r, 0);
  EXPECT_FLOAT_EQ(rich.spans[0].lineOffset, 0);
  EXPECT_FLOAT_EQ(rich.spans[0].lineScale, 1);
  // Held by value, since the parsed result is a temporary that ends with this statement.
  RichSpan moved = RichTextParser::Parse("<u=#0000ff offset=-3 scale='2.5'>c</u>").spans.at(0);
  EXPECT_FLOAT_EQ(moved.lineOffset, -3);
  EXPECT_FLOAT_EQ(moved.lineScale, 2.5f);
  EXPECT_FLOAT_EQ(moved.color.b, 1);
}

}  // namespace
}  // namespace orbisk::engine
