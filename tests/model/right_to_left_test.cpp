/*
 * Checks the reordering of right-to-left text into the order in which it is drawn, first directly
 * on strings and then through the term lookup. The direct cases cover runs, digits, brackets and
 * line breaking; the lookup test needs a right-to-left language installed as the current one.
 */
#include "model/localization/right_to_left.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/localization/localization_terms.h"
#include "model/test_texts.h"

namespace orbisk {
namespace {

TEST(RightToLeft, ReversesEachLineAndKeepsLeftToRightRunsInTheirOrder) {
  struct Case {
    const char* name;
    std::string text;
    // Zero means no wrapping. The limit counts letters, not bytes: five Hebrew letters at limit 3
    // are cut into three and two, though each takes two bytes in UTF-8.
    std::int32_t maxLineLength;
    bool ignoreNumbers;
    std::string shown;
  };
  const Case cases[] = {
      {"words", "שלום עולם", 0, false, "םלוע םולש"},
      {"a Latin name with its punctuation", "שלום Orbisk!", 0, false, "!Orbisk םולש"},
      {"digits reversed", "קנה 25 זהב", 0, false, "בהז 52 הנק"},
      {"digits left alone", "קנה 25 זהב", 0, true, "בהז 25 הנק"},
      {"brackets face the text", "(שלום)", 0, false, "(םולש)"},
      {"lines one by one", "אב\nגד", 0, false, "בא\nדג"},
      {"wrapped at spaces", "אב גד הו", 4, false, "בא\nדג\nוה"},
      {"a word past the limit is cut", "אבגדה", 3, false, "גבא\nהד"},
      {"left-to-right text unchanged", "Hello, world", 0, false, "Hello, world"},
      {"empty", "", 5, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines are split before they are reversed, so the first words stay on the top line.
    EXPECT_EQ(RightToLeft::Reorder(c.text, c.maxLineLength, c.ignoreNumbers), c.shown);
  }
}

// Texts read for the interface stay in logical order, since the text control lays right-to-left paragraphs out
// itself; reordering is asked for explicitly.
TEST(RightToLeft, TermsAreReorderedOnlyWhenAsked) {
  TestTexts texts(std::map<std::string, std::string>{{"en", R"({"Ok": "OK"})"}, {"he", R"({"Ok": "שלום 12"})"}}, "he");
  EXPECT_TRUE(LocalizationTerms::IsRightToLeft());
  EXPECT_EQ(LocalizationTerms::Get("Ok"), "שלום 12");
  EXPECT_EQ(LocalizationTerms::Get("Ok", true), "21 םולש");
  EXPECT_EQ(LocalizationTerms::Get("Ok", true, 0, true), "12 םולש");
  // Without reordering the limit has no effect either: seven characters stay on one line at limit
  // 3.
  EXPECT_EQ(LocalizationTerms::Get("Ok", false, 3, false), "שלום 12");
}

}  // namespace
}  // namespace orbisk
