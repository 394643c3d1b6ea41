#include <gtest/gtest.h>

#include "core/errors.h"
#include "engine/render/dynamic_atlas.h"
#include "render_gl_fixture.h"

namespace orbisk::engine {
namespace {

using DynamicAtlasPages = GlTest;

TEST_F(DynamicAtlasPages, FullPagesAreReusedOldestFirstButNeverInTheFrameThatUsesThem) {
  // Pages of 64 pixels hold one 40-pixel picture each.
  DynamicAtlas atlas(64, 2);
  auto a = atlas.Place(Image(40, 40, kRed), 1);
  auto b = atlas.Place(Image(40, 40, kGreen), 1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(atlas.PageCount(), 2u);
  EXPECT_FALSE(atlas.Place(Image(40, 40, kBlue), 1)) << "both pages are in use this frame";
  EXPECT_TRUE(atlas.Use(*a, 2));
  EXPECT_FALSE(atlas.Place(Image(40, 40, kBlue), 2)) << "the oldest page was used in this frame";
  auto c = atlas.Place(Image(40, 40, kBlue), 3);
  ASSERT_TRUE(c);
  EXPECT_FALSE(atlas.Use(*a, 3)) << "its page was emptied for c";
  EXPECT_TRUE(atlas.Use(*b, 3));
  EXPECT_FALSE(atlas.Place(Image(65, 10), 4)) << "larger than a page";

  Image frame = Frame([&](SpriteBatcher& batcher) {
    batcher.Draw(b->sprite, {0, 0, 40, 40});
    batcher.Draw(c->sprite, {50, 0, 40, 40});
  });
  ExpectColor(At(frame, 20, 20), kGreen);
  ExpectColor(At(frame, 70, 20), kBlue);
  ExpectColor(At(frame, 51, 1), kBlue, "edges sampled from the picture, not its neighbours");
  EXPECT_THROW(DynamicAtlas(32, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(DynamicAtlas(64, 0), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace orbisk::engine
