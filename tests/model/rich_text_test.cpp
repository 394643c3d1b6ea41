/*
 * Checks that text from outside stays literal in rich text while markup built on purpose still
 * works. Most checks go through Show, which runs the UI's parser over the markup and then removes
 * the escape marks, so they compare what appears on screen; the colour and escaping tests also
 * compare raw markup or the escape functions directly.
 */
#include "model/text/rich_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "core/utf8.h"
#include "engine/text/rich_text_parser.h"
#include "model/test_texts.h"

namespace orbisk {
namespace {

// What the player sees: the text the UI's parser leaves, with the escape marks (which show as nothing) taken out.
struct Shown {
  std::string text;
  size_t spans, pictures;
};

Shown Show(const RichText& rich) {
  engine::RichText parsed = engine::RichTextParser::Parse(rich.Markup());
  // Unescaping comes after parsing: done first, it would turn an escaped tag back into a live one,
  // and the parser would take it out of the text.
  return {RichText::Unescape(parsed.text), parsed.spans.size(), parsed.pictures.size()};
}

const std::string kHostileName = "<b>{0}</b><color=red>x</color><img=gold>{{1}}<size=40>}<u";

TEST(RichText, AStringArgumentShowsLiterallyAlsoWhenTheResultIsFormattedAgain) {
  RichText greeting = RichText::Format("Welcome, {0}! {1:n0}", kHostileName, 12345);
  Shown shown = Show(greeting);
  EXPECT_EQ(shown.text, "Welcome, " + kHostileName + "! 12,345");
  EXPECT_EQ(shown.spans, 0u);
  EXPECT_EQ(shown.pictures, 0u);

  // The name's "{0}" and "{{1}}" are no items of the outer format.
  RichText again = RichText::Format(greeting, "X", "Y");
  // The name's braces are escaped in the first result, so X and Y find no item to fill and the
  // text stays the same.
  EXPECT_EQ(Show(again).text, shown.text);

  EXPECT_EQ(Show(RichText::Plain(kHostileName)).text, kHostileName);
}

TEST(RichText, RichArgumentsAndTermsKeepTheirMarkup) {
  TestTexts texts({{"en", R"({"Attacks": "<b>{0}</b> attacks {1}"})"}});
  RichText line = RichText::Format(RichText::Term("Attacks"), "<u>Bob</u>", RichText::Colored("the keep", "#e2b45a"));
  Shown shown = Show(line);
  EXPECT_EQ(shown.text, "<u>Bob</u> attacks the keep");
  EXPECT_EQ(shown.spans, 2u);  // the term's bold and the argument's colour; the name's underline is text
}

TEST(RichText, ColoursAreTagsOfTheirHexAndRefuseWhatTheUiCannotRead) {
  // Each channel is scaled to 255 and cut, not rounded: 0.5 gives 127.5 and so 7F. Alpha is left
  // out of the tag.
  EXPECT_EQ(RichText::Colored("a<b>", Color{1.0f, 0.5f, 0.0f, 1.0f}).Markup(), "<color=#FF7F00>a<\u2060b></color>");
  EXPECT_EQ(RichText::Colored(RichText::Plain("x"), Color32{1, 2, 3, 4}).Markup(), "<color=#010203>x</color>");
  EXPECT_EQ(RichText::Colored("x", "red").Markup(), "<color=red>x</color>");
  EXPECT_THROW(RichText::Colored("x", "#12><b"), ArgumentError);
  EXPECT_THROW(RichText::Colored("x", "nonsense"), ArgumentError);
}

TEST(RichText, EscapingRepairsBytesAndUndoesExactly) {
  for (const std::string& text :
       {std::string("plain"), std::string("a\xFFz"), std::string("<\u2060{"), kHostileName, std::string("}}{{")}) {
    // The byte FF is not valid UTF-8, so the round trip gives the repaired text rather than the
    // input itself.
    EXPECT_EQ(RichText::Unescape(RichText::Escape(text)), Utf8::Repair(text)) << text;
    EXPECT_TRUE(Utf8::IsValid(RichText::Escape(text)));
  }
  EXPECT_EQ((RichText("<b>") + RichText::Plain("<") + RichText("</b>")).Markup(), "<b><\u2060</b>");
}

}  // namespace
}  // namespace orbisk
