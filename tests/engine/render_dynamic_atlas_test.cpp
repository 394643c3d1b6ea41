#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/render/driver_frames.h"
#include "engine/render/dynamic_atlas.h"
#include "render_gl_fixture.h"

namespace orbisk::engine {
namespace {

using DynamicAtlasPages = GlTest;

TEST_F(DynamicAtlasPages, FullPagesAreReusedLongestUndrawnFirstButNeverInTheFrameThatUsesThem) {
  // Pages of 64 pixels hold one 40-pixel picture each.
  DynamicAtlas atlas(64, 2);
  auto a = atlas.Place(Image(40, 40, kRed), 1);
  auto b = atlas.Place(Image(40, 40, kGreen), 1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(atlas.PageCount(), 2u);
  EXPECT_FALSE(atlas.Place(Image(40, 40, kBlue), 1)) << "both pages are in use this frame";
  // `a` is drawn in every frame from now on, as a text always on screen is, and its page, the one written longest
  // ago, is passed over each time: the other page takes the new pictures in turn.
  std::optional<DynamicAtlas::Slot> c;
  for (uint64_t frame = 2; frame <= 4; ++frame) {
    EXPECT_TRUE(atlas.Use(*a, frame));
    auto placed = atlas.Place(Image(40, 40, frame % 2 ? kGreen : kBlue), frame);
    ASSERT_TRUE(placed) << "frame " << frame << ": a page not drawn in it can be emptied";
    if (c) EXPECT_FALSE(atlas.Use(*c, frame)) << "its page was emptied for the next";
    c = placed;
  }
  EXPECT_FALSE(atlas.Use(*b, 5)) << "its page was emptied for the first of them";
  EXPECT_TRUE(atlas.Use(*a, 5));
  EXPECT_TRUE(atlas.Use(*c, 5));
  EXPECT_FALSE(atlas.Place(Image(40, 40, kGreen), 5)) << "this frame drew from both pages";
  EXPECT_FALSE(atlas.Place(Image(65, 10), 6)) << "larger than a page";

  Image frame = Frame([&](SpriteBatcher& batcher) {
    batcher.Draw(a->sprite, {0, 0, 40, 40});
    batcher.Draw(c->sprite, {50, 0, 40, 40});
  });
  ExpectColor(At(frame, 20, 20), kRed);
  ExpectColor(At(frame, 70, 20), kBlue);
  ExpectColor(At(frame, 51, 1), kBlue, "edges sampled from the picture, not its neighbours");
  EXPECT_THROW(DynamicAtlas(32, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(DynamicAtlas(64, 0), ArgumentOutOfRangeError);
}

// Where the i-th picture of a frame is drawn: rows of six, 30 pixels apart.
std::pair<int, int> Spot(size_t i) { return {static_cast<int>(i % 6) * 30, static_cast<int>(i / 6) * 30}; }

TEST_F(DynamicAtlasPages, PicturesPlacedOverSeveralFramesAreDrawnRightAndNoFrameWritesWhatTheOneBeforeDrew) {
  // A driver one frame behind, and one that is never behind (it draws on the processors) and needs no second copy.
  for (const size_t behind : {size_t{1}, size_t{0}}) {
    SCOPED_TRACE("frames behind: " + std::to_string(behind));
    SetDriverFramesBehind(behind);
    // One page of 128 pixels; each frame draws what earlier frames placed, before and after it places its own.
    DynamicAtlas atlas(128, 1);
    const Color colours[] = {kRed, kGreen, kBlue, Color{1, 1, 0, 1}, Color{0, 1, 1, 1}, Color{1, 0, 1, 1}};
    // A frame that places nothing, then one that places two.
    const int placing[] = {1, 1, 0, 1, 2, 1};
    std::vector<DynamicAtlas::Slot> slots;
    std::vector<uint32_t> drawn;
    for (int frame = 0; frame < 6; ++frame) {
      Image picture = Frame([&](SpriteBatcher& batcher) {
        const uint64_t number = batcher.FrameNumber();
        auto draw = [&](const DynamicAtlas::Slot& slot, size_t i) {
          const auto [x, y] = Spot(i);
          batcher.Draw(slot.sprite, {static_cast<float>(x), static_cast<float>(y), 20, 20});
        };
        const size_t before = slots.size();
        for (size_t i = 0; i < before; ++i) {
          ASSERT_TRUE(atlas.Use(slots[i], number));
          draw(slots[i], i);
        }
        for (int n = 0; n < placing[frame]; ++n) {
          auto slot = atlas.Place(Image(20, 20, colours[slots.size() % 6]), number);
          ASSERT_TRUE(slot);
          if (behind > 0 && !drawn.empty()) EXPECT_NE(slot->sprite.texture->Id(), drawn.back()) << "frame " << frame;
          slots.push_back(*slot);
        }
        for (size_t i = before; i < slots.size(); ++i) draw(slots[i], i);
        drawn.push_back(slots.front().sprite.texture->Id());
      });
      for (size_t i = 0; i < slots.size(); ++i) {
        const auto [x, y] = Spot(i);
        ExpectColor(At(picture, x + 10, y + 10), colours[i % 6], "a picture");
        ExpectColor(At(picture, x + 25, y + 10), kBlack, "between pictures");
      }
    }
    EXPECT_EQ(slots.size(), 6u);
    EXPECT_EQ(drawn[2], drawn[1]) << "a frame that places nothing draws the copy written last";
    EXPECT_EQ(atlas.PageCount(), 1u);
    EXPECT_EQ(std::set<uint32_t>(drawn.begin(), drawn.end()).size(), behind + 1)
        << "a copy for each frame the driver may be behind, and one more";
  }
  SetDriverFramesBehind(std::nullopt);
}

}  // namespace
}  // namespace orbisk::engine
