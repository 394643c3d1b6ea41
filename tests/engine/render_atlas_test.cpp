/*
 * Packs solid-colour pictures into one page and reads the page back at the reported placements,
 * then checks which inputs the builder refuses on adding and which only on packing. The colour
 * parser runs through a table of texts, where an empty expectation means the text must be refused.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/errors.h"
#include "engine/render/atlas.h"
#include "engine/render/color.h"

namespace orbisk::engine {
namespace {

TEST(Atlas, PacksManyPicturesWithoutOverlapAndKeepsTheirPixels) {
  std::mt19937 random(7);
  AtlasBuilder builder(1024, 2);
  std::vector<Color> colors;
  for (int i = 0; i < 120; ++i) {
    std::uniform_int_distribution<int> side(1, 60);
    Color color{float(i % 7) / 6, float(i % 11) / 10, float(i % 13) / 12, 1};
    colors.push_back(color);
    builder.Add("p" + std::to_string(i), Image(side(random), side(random), color));
  }
  std::vector<AtlasBuilder::Placement> placements;
  Image page = builder.Pack(&placements);
  // Sides average 30.5, or 34.5 with padding, so 120 pictures need about 143,000 pixels: too many
  // for 256x256, little over half of 512x512.
  EXPECT_LE(page.Width(), 512) << "the smallest page that holds them";
  // Stops here on a wrong count, since the loop pairs placement i with colour i and so also relies
  // on placements coming in the order of adding.
  ASSERT_EQ(placements.size(), 120u);
  for (size_t i = 0; i < placements.size(); ++i) {
    const auto& a = placements[i];
    for (size_t j = i + 1; j < placements.size(); ++j) {
      const auto& b = placements[j];
      // Padded rectangles never meet.
      bool apart = a.x + a.width + 2 <= b.x - 2 || b.x + b.width + 2 <= a.x - 2 || a.y + a.height + 2 <= b.y - 2 ||
                   b.y + b.height + 2 <= a.y - 2;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
    // Corners and the padding around them repeat the picture's colour.
    Color c = colors[i];
    for (auto [x, y] : {std::pair{a.x, a.y},
                        {a.x + a.width - 1, a.y + a.height - 1},
                        {a.x - 2, a.y - 2},
                        {a.x + a.width + 1, a.y + a.height + 1}}) {
      Color got = page.ColorAt(x, y);
      EXPECT_NEAR(got.r, c.r, 0.01f) << a.name;
      EXPECT_NEAR(got.b, c.b, 0.01f) << a.name;
    }
  }
}

TEST(Atlas, RefusesDuplicatesEmptyPicturesAndWhatCannotFit) {
  AtlasBuilder builder(128);
  builder.Add("a", Image(10, 10));
  EXPECT_THROW(builder.Add("a", Image(5, 5)), ArgumentError);
  EXPECT_THROW(builder.Add("empty", Image()), ArgumentError);
  // Adding takes a picture wider than the 128 page; only packing finds that it has no room.
  builder.Add("huge", Image(200, 10));
  EXPECT_THROW(builder.Pack(), InvalidOperationError);
}

TEST(Color, ParsesHexAndNamesAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // The # is optional, and a short form doubles each digit: the 8 in #0f08 becomes 0x88, or 136 of
  // 255.
  for (const Case& c : {Case{"#ff0000", Color{1, 0, 0, 1}}, Case{"00ff0080", Color{0, 1, 0, 128.f / 255}},
                        Case{"#fff", Color{1, 1, 1, 1}}, Case{"#0f08", Color{0, 1, 0, 136.f / 255}},
                        Case{"Red", Color{1, 0, 0, 1}}, Case{"transparent", Color{0, 0, 0, 0}}, Case{"#12345", {}},
                        Case{"#ggg", {}}, Case{"redd", {}}, Case{"", {}}, Case{"#", {}}}) {
    auto got = Color::Parse(c.text);
    // Must end the test on a mismatch, because the checks below dereference the expected colour
    // whenever parsing succeeded.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(got->r, c.expected->r, 1e-3f) << c.text;
      EXPECT_NEAR(got->g, c.expected->g, 1e-3f) << c.text;
      EXPECT_NEAR(got->a, c.expected->a, 1e-3f) << c.text;
    }
  }
}

}  // namespace
}  // namespace orbisk::engine
