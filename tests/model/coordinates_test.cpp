/*
 * Checks how coordinate pairs in a text become coloured, underlined links, and how a click on a
 * character finds its way back to a location. Parse returns the new markup and records one entry
 * per link with its start, length, original pair and location; CheckForClick then compares a
 * character index with those entries and calls the handler. The recorded positions refer to the
 * returned markup, not to the input, so markup and entries have to be checked together.
 */
#include "model/text/coordinates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf8.h"

namespace orbisk {
namespace {

// The green part 0.8 becomes CC because 0.8 * 255 = 204. Link spells the colour out, so the two
// must change together.
constexpr Color kGold{1, 0.8f, 0, 1};  // #FFCC00

// Must match the parser's output to the character, since its length is also the expected length of
// the recorded link.
std::string Link(const std::string& x, const std::string& y) {
  return "<u><color=#FFCC00>X:" + x + ", Y:" + y + "</color></u>";
}

// The index counts characters of the returned markup. The original is in the form x:y even when
// the input used the older tag.
struct Expected {
  std::int32_t index;
  std::string original;
  std::int32_t x, y;
};

// Walks the recorded links and the markup side by side. The early ASSERT on the size keeps
// expected[i] in range.
void ExpectLinks(const Coordinates& coordinates, const std::string& markup, const std::vector<Expected>& expected) {
  const auto& links = coordinates.Substrings();
  ASSERT_EQ(links.size(), expected.size());
  size_t from = 0;
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& link = links[i];
    EXPECT_EQ(link.substringType, SubstringType::Location);
    // The entry's own colour is white; the gold is found in the markup alone.
    EXPECT_EQ(link.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(link.index, expected[i].index);
    EXPECT_EQ(link.original, expected[i].original);
    const auto location = std::any_cast<Ref<KingdomLocation>>(link.substringObject);
    EXPECT_EQ(location->X, expected[i].x);
    EXPECT_EQ(location->Y, expected[i].y);
    // The recorded span is exactly the link in the returned markup.
    const std::string shown = Link(std::to_string(expected[i].x), std::to_string(expected[i].y));
    EXPECT_EQ(link.ContentLength, static_cast<std::int32_t>(Utf8::CharCount(shown)));
    // The search goes on behind the previous link, so two links with the same text are matched to
    // two different places.
    const size_t at = markup.find(shown, from);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(Utf8::CharCount(markup.substr(0, at)), static_cast<size_t>(link.index));
    from = at + shown.size();
  }
}

TEST(Coordinates, RewritesPairsAndRecordsTheirLinks) {
  const auto l = [](int x, int y) { return Link(std::to_string(x), std::to_string(y)); };
  // Bytes equal characters here because a link is plain ASCII. The length is 40, and 30:40 has as
  // many digits as 10:20, so in "a 10:20 b 30:40" the second link starts at 2 + 40 + 3 = 45.
  const auto len = static_cast<std::int32_t>(l(10, 20).size());
  struct Case {
    const char* input;
    std::string markup;
    std::vector<Expected> links;
  };
  // In the case with é the letter takes two bytes but counts once, so the link starts at 2 and not
  // 3. In 10:20:30 the first pair uses up the 20, which leaves :30 without a partner.
  const Case cases[] = {
      {"no pairs here", "no pairs here", {}},
      // The older tag becomes a pair at its own place; its kingdom is dropped.
      {"Go to <loc K=3 X=10 Y=20/> now", "Go to " + l(10, 20) + " now", {{6, "10:20", 10, 20}}},
      {"<loc K=3 X=1 Y=2/> and <loc K=3 X=1 Y=2/>",
       l(1, 2) + " and " + l(1, 2),
       {{0, "1:2", 1, 2}, {static_cast<std::int32_t>(l(1, 2).size()) + 5, "1:2", 1, 2}}},
      // Several pairs: each later index moves by what the earlier links added.
      {"a 10:20 b 30:40", "a " + l(10, 20) + " b " + l(30, 40), {{2, "10:20", 10, 20}, {2 + len + 3, "30:40", 30, 40}}},
      // Positions count characters, not bytes.
      {"é 1:2", "é " + l(1, 2), {{2, "1:2", 1, 2}}},
      {"10:20:30", l(10, 20) + ":30", {{0, "10:20", 10, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Coordinates coordinates(kGold);
    const RichText result = coordinates.Parse(c.input);
    EXPECT_EQ(result.Markup(), c.markup);
    ExpectLinks(coordinates, result.Markup(), c.links);
  }
}

TEST(Coordinates, PairsThatAreNoCellStayPlainAndTheRestIsRewritten) {
  // These fail as cells because a number exceeds 32 bits, has a fraction or is followed by a
  // percent sign. The tag is still reduced to its pair 1.5:2 before that pair is refused, so it
  // does not come back as typed.
  const char* bad[] = {"99999999999:1", "1:99999999999", "12.5:3", "3:.5", "50%:2", "<loc K=1 X=1.5 Y=2/>"};
  for (const char* pair : bad) {
    SCOPED_TRACE(pair);
    Coordinates coordinates(kGold);
    const RichText result = coordinates.Parse(std::string(pair) + " then 7:8");
    const std::string plain = pair[0] == '<' ? "1.5:2" : pair;
    EXPECT_EQ(result.Markup(), plain + " then " + Link("7", "8"));
    // The 6 is the length of " then ". For 50%:2 the link starts at 5 + 6 = 11, which shows that a
    // refused pair shifts nothing.
    ExpectLinks(coordinates, result.Markup(), {{static_cast<std::int32_t>(plain.size()) + 6, "7:8", 7, 8}});
  }
}

TEST(Coordinates, TextAroundTheLinksIsEscaped) {
  Coordinates coordinates(kGold);
  // Mixes tags, a placeholder and a byte that is not valid UTF-8 around one pair. RichText::Plain
  // gives the expected form of both sides, so the test holds whatever way of escaping it uses.
  const std::string input = "<color=red>{0}</color> 4:5 <u>x</u>\xff";
  const RichText result = coordinates.Parse(input);
  EXPECT_EQ(result.Markup(), RichText::Plain("<color=red>{0}</color> ").Markup() + Link("4", "5") +
                                 RichText::Plain(" <u>x</u>\xff").Markup());
  ASSERT_EQ(coordinates.Substrings().size(), 1u);
  // Measured on the escaped prefix: escaping may add characters, and the index has to include
  // them.
  EXPECT_EQ(coordinates.Substrings()[0].index,
            static_cast<std::int32_t>(Utf8::CharCount(RichText::Plain("<color=red>{0}</color> ").Markup())));
}

TEST(Coordinates, EachParseReplacesTheLinks) {
  Coordinates coordinates(kGold);
  coordinates.Parse("1:2 3:4");
  EXPECT_EQ(coordinates.Substrings().size(), 2u);
  coordinates.Parse("none");
  EXPECT_TRUE(coordinates.Substrings().empty());
}

TEST(Coordinates, ClickInsideALinkReportsItsLocation) {
  Coordinates coordinates(kGold);
  // The handler is bound to this lifetime, so ending it is what removes the handler.
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  std::vector<std::pair<int, int>> clicks;
  coordinates.SetClickHandler(owner.Lifetime(),
                              [&](const Ref<KingdomLocation>& at) { clicks.emplace_back(at->X, at->Y); });
  coordinates.Parse("Go to <loc K=3 X=10 Y=20/> or 5:6");
  const auto& first = coordinates.Substrings().at(0);
  // The span holds ContentLength characters from index, so its last character is at index + length
  // - 1 and the one after is a miss.
  const std::int32_t last = first.index + first.ContentLength - 1;

  struct Case {
    std::int32_t index;
    bool hit;
  };
  const Case cases[] = {{first.index - 1, false}, {first.index, true}, {last, true}, {last + 1, false}, {-1, false}};
  for (const auto& c : cases) EXPECT_EQ(coordinates.CheckForClick(c.index), c.hit) << c.index;
  EXPECT_TRUE(coordinates.CheckForClick(coordinates.Substrings().at(1).index));
  // Two hits on the first link, at its first and last character, and one on the second. The misses
  // must not have called the handler.
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{10, 20}, {10, 20}, {5, 6}}));

  owner.Terminate();
  EXPECT_FALSE(coordinates.CheckForClick(first.index));
  EXPECT_EQ(clicks.size(), 3u);
}

TEST(Coordinates, ClickWithoutAHandlerIsNotTaken) {
  Coordinates coordinates(kGold);
  coordinates.Parse("1:2");
  // Index 0 lies inside the link, so false can only come from the absent handler.
  EXPECT_FALSE(coordinates.CheckForClick(0));
}

}  // namespace
}  // namespace orbisk
