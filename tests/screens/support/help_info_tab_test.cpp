/*
 * Checks how help markup is cut into typed pieces, which tags make the split fail, and how a
 * single tag is typed. The pieces are compared whole, by type, text and position.
 */
#include "screens/support/help_info_tab.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace orbisk {
namespace {

using Pieces = std::vector<HelpInfoItem>;

TEST(HelpInfoTab, MarkupSplitsIntoPiecesInOrder) {
  const struct {
    const char* markup;
    Pieces pieces;
  } cases[] = {
      {"<h1>Title</h1>Intro<br/>More<img=map/>",
       {{HelpInfoType::Header, "Title", 0},
        {HelpInfoType::Text, "Intro", 14},
        {HelpInfoType::Text, "More", 24},
        {HelpInfoType::Image, "map", 28}}},
      {"Just a text ", {{HelpInfoType::Text, "Just a text ", 0}}},
      {"  \t ", {}},
      {"<h1>A</h1>   <h1>B</h1>", {{HelpInfoType::Header, "A", 0}, {HelpInfoType::Header, "B", 13}}},
      {"<h1>A</h1> keep spaces <link=shop/>",
       {{HelpInfoType::Header, "A", 0}, {HelpInfoType::Text, " keep spaces ", 10}, {HelpInfoType::Link, "shop", 23}}},
      {"<h1>two\nlines</h1>", {{HelpInfoType::Header, "two\nlines", 0}}},
  };
  // The number is the piece's offset in the markup: <h1>Title</h1> takes 14 characters, so Intro
  // starts at 14, and with <br/> after it More starts at 24. Blank text between tags is dropped,
  // but spaces around real text are kept.
  for (const auto& c : cases) EXPECT_EQ(HelpInfoTab::FindHelpInfoMatches(c.markup), c.pieces) << c.markup;
}

TEST(HelpInfoTab, OverlappingTagsStopTheSplit) {
  // A tag inside a header throws instead of giving partial pieces.
  EXPECT_THROW(HelpInfoTab::FindHelpInfoMatches("<h1>Head<br/>er</h1>"), FormatError);
  EXPECT_THROW(HelpInfoTab::FindHelpInfoMatches("<h1>see <img=x/></h1>"), FormatError);
}

TEST(HelpInfoTab, TagsAreTypedLinksFirst) {
  EXPECT_EQ(HelpInfoTab::DefineType("<link=a/>"), HelpInfoType::Link);
  EXPECT_EQ(HelpInfoTab::DefineType("<img=a/>"), HelpInfoType::Image);
  EXPECT_EQ(HelpInfoTab::DefineType("<h1>a</h1>"), HelpInfoType::Header);
  EXPECT_EQ(HelpInfoTab::DefineType("plain"), HelpInfoType::Text);
  // A null entry gives an empty text.
  EXPECT_EQ(HelpInfoTab::GetLocalization(nullptr), "");
}

}  // namespace
}  // namespace orbisk
