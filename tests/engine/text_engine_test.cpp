#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/text/text_engine.h"

namespace orbisk::engine {
namespace {

constexpr const char* kSentence = "The quick brown fox jumps over the lazy dog, twice, before the sun goes down.";

TextEngine& Engine() {
  static TextEngine engine;
  return engine;
}

// How many pixels of a layout's picture pass a test of their straight colour.
template <typename Test>
int CountPixels(const TextLayout& layout, Test test) {
  const Image& image = layout.Pixels();
  int count = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (test(image.ColorAt(x, y))) ++count;
  return count;
}

bool Inked(Color c) { return c.a > 0.5f; }

TEST(TextEngine, WrapsAtTheBoxWidthAndStaysInsideIt) {
  auto one = Engine().Layout(kSentence, {}, {});
  EXPECT_EQ(one->LineCount(), 1);
  auto wrapped = Engine().Layout(kSentence, {}, {400, 0});
  EXPECT_GE(wrapped->LineCount(), 3);
  EXPECT_LE(wrapped->Extent().Right(), 400.5f);
  for (const GlyphBox& glyph : wrapped->Glyphs()) {
    EXPECT_GE(glyph.box.x, -0.5f);
    EXPECT_LE(glyph.box.Right(), 400.5f) << glyph.index;
  }
  // The box grows to the text when its height is unbounded; the first line is at the top.
  EXPECT_FLOAT_EQ(wrapped->BoxSize().x, 400);
  EXPECT_NEAR(wrapped->BoxSize().y, wrapped->Extent().Top(), 0.5f);
  EXPECT_NEAR(one->BoxSize().x, one->Extent().width, 0.5f);
  EXPECT_NEAR(wrapped->Extent().Top(), wrapped->Glyphs().front().box.Top(), 0.5f);
  EXPECT_GT(wrapped->Glyphs().front().box.y, wrapped->Glyphs().back().box.y);
}

TEST(TextEngine, AlignsInTheBox) {
  for (auto [align, left, right] :
       {std::tuple{TextAlign::Left, true, false}, {TextAlign::Right, false, true}, {TextAlign::Center, false, false}}) {
    auto layout = Engine().Layout("Short", {.align = align, .verticalAlign = TextVerticalAlign::Bottom}, {600, 300});
    const Rect& e = layout->Extent();
    EXPECT_EQ(e.x < 1, left);
    EXPECT_EQ(e.Right() > 599, right);
    if (align == TextAlign::Center) EXPECT_NEAR(e.x + e.width / 2, 300, 1);
    EXPECT_NEAR(e.y, 0, 0.5f) << "bottom";
  }
}

TEST(TextEngine, EllipsisCutsWhatDoesNotFitAndShrinkMakesItFit) {
  auto line = Engine().Layout(kSentence, {.wrap = false, .overflow = TextOverflow::Ellipsis}, {300, 0});
  EXPECT_TRUE(line->Truncated());
  EXPECT_EQ(line->LineCount(), 1);
  EXPECT_LE(line->Extent().width, 300.5f);
  // Wrapped, the lines that fit two lines' height are kept and the last is cut.
  auto twoLines = Engine().Layout(kSentence, {.overflow = TextOverflow::Ellipsis}, {300, 110});
  EXPECT_TRUE(twoLines->Truncated());
  EXPECT_EQ(twoLines->LineCount(), 2);
  EXPECT_LE(twoLines->Extent().height, 110.5f);
  auto fits = Engine().Layout("Fits", {.overflow = TextOverflow::Ellipsis}, {300, 110});
  EXPECT_FALSE(fits->Truncated());
  // Without a height (measured for the height it needs), a wrapped text takes all its lines and cuts none.
  auto measured = Engine().Layout(kSentence, {.overflow = TextOverflow::Ellipsis}, {300, 0});
  EXPECT_FALSE(measured->Truncated());
  EXPECT_EQ(measured->LineCount(), Engine().Layout(kSentence, {}, {300, 0})->LineCount());
  EXPECT_GT(measured->LineCount(), 2);

  auto shrunk = Engine().Layout(kSentence, {.overflow = TextOverflow::Shrink}, {300, 110});
  EXPECT_LT(shrunk->FontSize(), 36);
  EXPECT_GE(shrunk->FontSize(), 12);
  EXPECT_LE(shrunk->Extent().height, 110.5f);
  EXPECT_FALSE(shrunk->Truncated());
  // Shrunk to whole pixels (the sizes that recur from text to text), and to the largest that fits.
  EXPECT_FLOAT_EQ(shrunk->FontSize(), std::round(shrunk->FontSize()));
  EXPECT_GT(Engine().Layout(kSentence, {.size = shrunk->FontSize() + 1}, {300, 0})->Extent().height, 110.5f);
  EXPECT_FLOAT_EQ(Engine().Layout("Fits", {.overflow = TextOverflow::Shrink}, {300, 110})->FontSize(), 36);
}

// A text set to shrink in a box of its own measured size keeps its full size at any scale: the box comes back from
// the text's whole pixels through units, a hair under them, and "Alliances" on a phone 360 pixels wide shrank where
// its neighbours did not.
TEST(TextEngine, ATextInABoxOfItsOwnSizeDoesNotShrink) {
  const TextStyle style{.size = 38, .wrap = false, .overflow = TextOverflow::Shrink};
  for (const float scale : {360.f / 1300, 300.f / 1300, 720.f / 1300, 0.7f, 1.f, 1.37f}) {
    for (const char* text : {"Building the city", "Battles", "Alliances", "Events", "From an advertisement"}) {
      TextStyle whole = style;
      whole.overflow = TextOverflow::Overflow;
      const Vector2 own = Engine().Layout(text, whole, {}, scale)->BoxSize();
      EXPECT_FLOAT_EQ(Engine().Layout(text, style, own, scale)->FontSize(), style.size)
          << text << " at " << scale << " pixels a unit";
    }
  }
}

TEST(TextEngine, EveryScriptHasGlyphsAndRightToLeftRunsFromTheRight) {
  for (const char* text : {"Привет, мир", "你好，世界", "नमस्ते दुनिया", "שלום עולם", "سلام دنیا", "Grüße 🙂🏰"}) {
    auto layout = Engine().Layout(text, {}, {});
    EXPECT_EQ(layout->MissingGlyphs(), 0) << text;
    EXPECT_GT(CountPixels(*layout, Inked), 50) << text;
  }
  for (const char* rtl : {"שלום עולם", "سلام دنیا"}) {
    auto layout = Engine().Layout(rtl, {}, {});
    const auto& glyphs = layout->Glyphs();
    ASSERT_GE(glyphs.size(), 2u);
    EXPECT_GT(glyphs.front().box.x, glyphs.back().box.x) << rtl << ": the first character is on the right";
  }
  // Left alignment means left even for a right-to-left paragraph.
  auto left = Engine().Layout("שלום", {.align = TextAlign::Left}, {600, 0});
  EXPECT_LT(left->Extent().x, 1);
}

TEST(TextEngine, EmojiKeepTheirColours) {
  auto layout = Engine().Layout("🙂🌳", {.size = 48}, {});
  int coloured = CountPixels(*layout, [](Color c) {
    return c.a > 0.9f && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.4f;
  });
  EXPECT_GT(coloured, 200);
  // Digits and spaces after an emoji stay in the text face (the emoji face has wide grey ones).
  auto after = Engine().Layout("🙂 +4 000", {}, {});
  auto alone = Engine().Layout("+4 000", {}, {});
  ASSERT_EQ(after->Glyphs().size(), 8u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(after->Glyphs()[i + 2].box.width, alone->Glyphs()[i].box.width, 0.25f) << i;
  EXPECT_NEAR(after->Glyphs()[1].box.width, Engine().Layout(" ", {}, {})->Glyphs()[0].box.width, 0.25f);
}

TEST(TextEngine, RichTextColoursInRichModeOnly) {
  const char* markup = "<color=#ff0000>Red</color> and <color=blue><b>blue</b></color>";
  auto rich = Engine().Layout(markup, {.rich = true}, {});
  EXPECT_EQ(rich->Text(), "Red and blue");
  auto red = [](Color c) { return c.a > 0.9f && c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; };
  auto blue = [](Color c) { return c.a > 0.9f && c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; };
  EXPECT_GT(CountPixels(*rich, red), 30);
  EXPECT_GT(CountPixels(*rich, blue), 30);
  // Alpha in the colour shows.
  auto faint = Engine().Layout("<color=#ff000080>faint</color>", {.size = 60, .rich = true}, {});
  float strongest = 0;
  for (int y = 0; y < faint->Pixels().Height(); ++y)
    for (int x = 0; x < faint->Pixels().Width(); ++x) strongest = std::max(strongest, faint->Pixels().ColorAt(x, y).a);
  EXPECT_NEAR(strongest, 0.5f, 0.02f);
  auto plain = Engine().Layout(markup, {}, {});
  EXPECT_EQ(plain->Text(), markup);
  EXPECT_EQ(CountPixels(*plain, red), 0);
  EXPECT_EQ(plain->Glyphs().size(), std::string_view(markup).size());
  // Size and underline change the shape.
  auto big = Engine().Layout("<size=72>Big</size>", {.rich = true}, {});
  EXPECT_GT(big->Extent().height, Engine().Layout("Big", {}, {})->Extent().height * 1.5f);
  auto underlined = Engine().Layout("<u>under</u>", {.rich = true}, {});
  EXPECT_GT(CountPixels(*underlined, Inked), CountPixels(*Engine().Layout("under", {}, {}), Inked));
  // A thicker line inks more, and one moved down reaches lower, past the plain text's picture.
  auto thick = Engine().Layout("<u scale=3>under</u>", {.rich = true}, {});
  EXPECT_GT(CountPixels(*thick, Inked), CountPixels(*underlined, Inked) + 20);
  auto lowered = Engine().Layout("<u offset=-30>under</u>", {.rich = true}, {});
  EXPECT_LT(lowered->ImageRect().y, underlined->ImageRect().y - 15);
  EXPECT_GT(CountPixels(*lowered, Inked), CountPixels(*Engine().Layout("under", {}, {}), Inked));
}

TEST(TextEngine, InvalidUtf8AndBrokenTagsShowHarmlessly) {
  auto layout = Engine().Layout(std::string("ab\xff\xfe"
                                            "c\xc3",
                                            6) +
                                    std::string(1, '\0') + "d",
                                {.rich = true}, {});
  EXPECT_EQ(layout->Text(),
            "ab\xEF\xBF\xBD\xEF\xBF\xBD"
            "c\xEF\xBF\xBD\xEF\xBF\xBD"
            "d");
  EXPECT_EQ(layout->Glyphs().size(), 8u);
  auto broken = Engine().Layout("<color=#zzz>x</color><b", {.rich = true}, {});
  EXPECT_EQ(broken->Text(), "<color=#zzz>x</color><b");
  EXPECT_TRUE(Engine().Layout("", {}, {})->Pixels().Empty());
}

TEST(TextEngine, NonsenseNumbersAreHarmless) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    TextStyle style;
    Vector2 box;
    float scale;
  };
  for (const Case& c :
       {Case{{}, {nan, nan}, 1}, Case{{}, {1e30f, 1e30f}, 1}, Case{{}, {-5, inf}, nan}, Case{{.size = nan}, {}, 1},
        Case{{.size = 1e9f}, {}, 1e9f}, Case{{.overflow = TextOverflow::Shrink, .minSize = nan}, {10, 10}, 1},
        Case{{.color = {nan, 1, 1, nan}}, {}, 1}}) {
    auto layout = Engine().Layout("Text <size=900>big</size>", {c.style}, c.box, c.scale);
    EXPECT_EQ(layout->Glyphs().size(), 25u);
  }
}

TEST(TextEngine, HitTestFindsTheCharacterAndGlyphBoxesFollowTheText) {
  auto layout = Engine().Layout("Hello world\nsecond line", {}, {});
  EXPECT_EQ(layout->LineCount(), 2);
  const auto& glyphs = layout->Glyphs();
  ASSERT_EQ(glyphs.size(), 23u);
  for (const GlyphBox& glyph : glyphs) {
    if (glyph.box.width <= 0) continue;
    Vector2 centre{glyph.box.x + glyph.box.width / 2, glyph.box.y + glyph.box.height / 2};
    EXPECT_EQ(layout->HitTest(centre), glyph.index);
  }
  EXPECT_LT(glyphs[0].box.x, glyphs[4].box.x);
  EXPECT_GT(glyphs[0].box.y, glyphs[12].box.y) << "the second line is lower";
  EXPECT_EQ(layout->HitTest({-50, -50}), std::nullopt);
}

TEST(TextEngine, SameTextStyleAndBoxIsShapedOnce) {
  TextEngine engine;
  auto first = engine.Layout("Cached", {}, {200, 0}, 1.5f);
  auto again = engine.Layout("Cached", {}, {200, 0}, 1.5f);
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(engine.ShapeCount(), 1);
  engine.Layout("Cached", {}, {201, 0}, 1.5f);
  engine.Layout("Cached", {.bold = true}, {200, 0}, 1.5f);
  engine.Layout("Cached", {}, {200, 0}, 2);
  EXPECT_EQ(engine.ShapeCount(), 4);
  TextEngine small({}, 2);
  small.Layout("a", {});
  small.Layout("b", {});
  small.Layout("a", {});
  small.Layout("c", {});  // evicts b, the least recently used
  small.Layout("a", {});
  EXPECT_EQ(small.ShapeCount(), 3);
  small.Layout("b", {});
  EXPECT_EQ(small.ShapeCount(), 4);
  // A budget of pixels that holds one line of text: the older goes, the newer stays.
  size_t oneLine = small.Layout("budget", {})->Pixels().Pixels().size();
  TextEngine tight({}, 100, oneLine * 3 / 2);
  tight.Layout("budget", {});
  tight.Layout("target", {});
  tight.Layout("target", {});
  EXPECT_EQ(tight.ShapeCount(), 2);
  tight.Layout("budget", {});
  EXPECT_EQ(tight.ShapeCount(), 3);
}

// A box that neither wraps nor cuts nor shrinks the text only places its lines: the unbounded layout is shaped once
// and placed in each such box, aligned there as the style says (also where the text overflows the box), its pixels
// and every glyph moved as one. A box that wraps shapes again.
TEST(TextEngine, ABoxThatOnlyPlacesTheLinesTakesTheUnboundedShaping) {
  using H = TextAlign;
  using V = TextVerticalAlign;
  const struct {
    H align;
    V vertical;
    Vector2 box;
  } cases[] = {
      {H::Left, V::Top, {400, 90}}, {H::Center, V::Middle, {400, 90}}, {H::Right, V::Bottom, {400, 90}},
      {H::Center, V::Top, {60, 0}}, {H::Right, V::Middle, {0, 120}},   {H::Left, V::Bottom, {60, 30}},
  };
  constexpr float kScale = 1.5f;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.align) << " " << static_cast<int>(c.vertical) << " "
                                    << c.box.x << "x" << c.box.y);
    TextEngine engine;
    const TextStyle style{.align = c.align, .verticalAlign = c.vertical, .wrap = false};
    const auto free = engine.Layout("X:123 Y:456", style, {}, kScale);
    const auto boxed = engine.Layout("X:123 Y:456", style, c.box, kScale);
    EXPECT_EQ(engine.ShapeCount(), 1);
    EXPECT_EQ(boxed->Text(), free->Text());
    EXPECT_EQ(boxed->Pixels().Pixels(), free->Pixels().Pixels());
    const Rect& e = boxed->Extent();
    EXPECT_FLOAT_EQ(boxed->BoxSize().x, c.box.x > 0 ? c.box.x : free->BoxSize().x);
    EXPECT_FLOAT_EQ(boxed->BoxSize().y, c.box.y > 0 ? c.box.y : free->BoxSize().y);
    const float width = boxed->BoxSize().x, height = boxed->BoxSize().y;
    const float slack = 1 / kScale;
    if (c.align == H::Left) EXPECT_NEAR(e.x, free->Extent().x, 1e-3f);
    if (c.align == H::Center) EXPECT_NEAR(e.x + e.width / 2, width / 2, slack);
    if (c.align == H::Right) EXPECT_NEAR(e.Right(), width, slack);
    if (c.vertical == V::Top) EXPECT_NEAR(e.Top(), height, slack);
    if (c.vertical == V::Middle && c.box.y > 0) EXPECT_NEAR(e.y + e.height / 2, height / 2, slack);
    if (c.vertical == V::Bottom && c.box.y > 0) EXPECT_NEAR(e.y, 0, slack);
    const Vector2 moved{e.x - free->Extent().x, e.y - free->Extent().y};
    EXPECT_NEAR(boxed->ImageRect().x - free->ImageRect().x, moved.x, 1e-3f);
    EXPECT_NEAR(boxed->ImageRect().y - free->ImageRect().y, moved.y, 1e-3f);
    ASSERT_EQ(boxed->Glyphs().size(), free->Glyphs().size());
    for (std::size_t i = 0; i < free->Glyphs().size(); ++i) {
      EXPECT_NEAR(boxed->Glyphs()[i].box.x - free->Glyphs()[i].box.x, moved.x, 1e-3f) << i;
      EXPECT_NEAR(boxed->Glyphs()[i].box.y - free->Glyphs()[i].box.y, moved.y, 1e-3f) << i;
    }
  }
  // Where the box can change the lines, it is shaped for the box.
  TextEngine engine;
  engine.Layout(kSentence, {}, {}, kScale);
  const auto wrapped = engine.Layout(kSentence, {}, {300, 0}, kScale);
  EXPECT_EQ(engine.ShapeCount(), 2);
  EXPECT_GE(wrapped->LineCount(), 2);
  engine.Layout(kSentence, {.wrap = false, .overflow = TextOverflow::Shrink}, {300, 40}, kScale);
  engine.Layout(kSentence, {.wrap = false, .overflow = TextOverflow::Ellipsis}, {300, 40}, kScale);
  EXPECT_EQ(engine.ShapeCount(), 4);
}

TEST(TextEngine, RasterisesAtThePixelScaleWithTheSameLayoutInUnits) {
  auto one = Engine().Layout(kSentence, {}, {500, 0}, 1);
  auto two = Engine().Layout(kSentence, {}, {500, 0}, 2.5f);
  EXPECT_EQ(one->LineCount(), two->LineCount());
  EXPECT_NEAR(two->Pixels().Width(), one->Pixels().Width() * 2.5f, one->Pixels().Width() * 0.1f);
  EXPECT_NEAR(two->Extent().height, one->Extent().height, one->Extent().height * 0.05f);
  EXPECT_NEAR(two->ImageRect().width, one->ImageRect().width, one->ImageRect().width * 0.05f);
}

}  // namespace
}  // namespace orbisk::engine
