#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/render/atlas.h"
#include "engine/render/dynamic_atlas.h"
#include "engine/render/pipeline_warm_up.h"
#include "engine/render/render_target.h"
#include "engine/render/sliced_on_screen.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/sprite_geometry.h"
#include "render_gl_fixture.h"
#include "support/log_capture.h"

namespace orbisk::engine {
namespace {

using SpriteBatching = GlTest;

TEST_F(SpriteBatching, ClipsToTheRectangleAndNestedClipsIntersect) {
  Image frame = Frame([](SpriteBatcher& b) {
    b.PushClip({50, 50, 100, 100});
    b.DrawRect({0, 0, 200, 200}, {.tint = kRed});
    b.PushClip({0, 0, 75, 75});
    b.DrawRect({0, 0, 200, 200}, {.tint = kGreen});
    b.PopClip();
    b.PopClip();
  });
  ExpectColor(At(frame, 40, 100), kBlack, "left of the clip");
  ExpectColor(At(frame, 100, 160), kBlack, "above the clip");
  ExpectColor(At(frame, 149, 149), kRed, "inside the clip's top right corner");
  ExpectColor(At(frame, 60, 60), kGreen, "inside both clips");
  ExpectColor(At(frame, 80, 60), kRed, "outside the inner clip");
  ExpectColor(At(frame, 30, 30), kBlack, "inside the inner clip only");
}

TEST_F(SpriteBatching, LayersSortAndSubmissionOrderHoldsWithinOne) {
  Image frame = Frame([](SpriteBatcher& b) {
    b.SetLayer(2);
    b.DrawRect({0, 0, 100, 200}, {.tint = kRed});
    b.SetLayer(1);
    b.DrawRect({0, 0, 200, 200}, {.tint = kGreen});
    b.DrawRect({100, 0, 100, 100}, {.tint = kBlue});
    b.SetLayer(1, 5);
    b.DrawRect({150, 0, 50, 50}, {.tint = kRed});
  });
  ExpectColor(At(frame, 50, 50), kRed, "a higher layer drawn first still covers");
  ExpectColor(At(frame, 120, 150), kGreen);
  ExpectColor(At(frame, 120, 50), kBlue, "later in the same layer covers");
  ExpectColor(At(frame, 170, 20), kRed, "a higher order within the layer covers");
}

// Quads queued out of drawing order are laid out again before they are drawn; each keeps its own page's unit.
TEST_F(SpriteBatching, QuadsQueuedOutOfOrderKeepTheirOwnPictures) {
  const std::vector<Color> colours{kRed, kGreen, kBlue};
  std::vector<Sprite> pages;
  for (const Color& colour : colours) pages.push_back(Sprite::Of(Texture::FromImage(Image(2, 2, colour))));
  FrameStats stats;
  Image frame = Frame(
      [&](SpriteBatcher& b) {
        b.SetLayer(3);
        b.Draw(pages[0], {0, 0, 50, 50});
        b.SetLayer(1);
        b.Draw(pages[1], {50, 0, 50, 50});
        b.Draw(pages[2], {0, 0, 100, 100});
        b.SetLayer(2);
        b.Draw(pages[1], {100, 0, 50, 50});
      },
      &stats);
  EXPECT_EQ(stats.drawCalls, 1);
  ExpectColor(At(frame, 25, 25), kRed, "the top layer, queued first");
  ExpectColor(At(frame, 75, 25), kBlue, "the lowest layer's second quad covers its first");
  ExpectColor(At(frame, 125, 25), kGreen, "the middle layer");
  ExpectColor(At(frame, 25, 75), kBlue);
}

TEST_F(SpriteBatching, BlendingAndEffects) {
  struct Case {
    const char* name;
    Color under;
    DrawStyle over;
    float opacity;
    Color expected;
  };
  const std::vector<Case> cases{
      {"half alpha", kBlue, {.tint = {1, 1, 1, .5f}}, 1, {.5f, .5f, 1, 1}},
      {"additive", kBlue, {.tint = kRed, .blend = BlendMode::Additive}, 1, {1, 0, 1, 1}},
      {"additive at half", kBlue, {.tint = {1, 0, 0, .5f}, .blend = BlendMode::Additive}, 1, {.5f, 0, 1, 1}},
      {"group opacity", kBlack, {.tint = {1, 1, 1, 1}}, .5f, {.5f, .5f, .5f, 1}},
      {"group opacity times alpha", kBlack, {.tint = {1, 1, 1, .5f}}, .5f, {.25f, .25f, .25f, 1}},
      {"greyscale", kBlack, {.tint = kRed, .grey = 1}, 1, {.299f, .299f, .299f, 1}},
      {"highlight", kBlack, {.tint = kBlue, .highlight = 1}, 1, {1, 1, 1, 1}},
      {"half highlight", kBlack, {.tint = kBlue, .highlight = .5f}, 1, {.5f, .5f, 1, 1}},
  };
  for (const Case& c : cases) {
    Image frame = Frame([&](SpriteBatcher& b) {
      b.DrawRect({0, 0, 200, 200}, {.tint = c.under});
      b.PushOpacity(c.opacity);
      b.DrawRect({50, 50, 100, 100}, c.over);
      b.PopOpacity();
    });
    ExpectColor(At(frame, 100, 100), c.expected, c.name);
    ExpectColor(At(frame, 10, 10), c.under, c.name);
  }
}

// A picture with a border of one colour around a middle of another.
Image Framed(int size, int border, Color edge, Color middle) {
  Image image(size, size, edge);
  image.Blit(Image(size - 2 * border, size - 2 * border, middle), border, border);
  return image;
}

TEST_F(SpriteBatching, NineSliceKeepsCornersAndEdgesAndStretchesTheMiddle) {
  AtlasBuilder builder;
  builder.Add("panel", Framed(12, 4, kRed, kGreen), {4, 4, 4, 4});
  Atlas atlas = builder.Build(TextureFilter::Nearest);
  Image frame = Frame([&](SpriteBatcher& b) {
    b.DrawSliced(atlas.Get("panel"), {20, 20, 160, 100});
    b.DrawSliced(atlas.Get("panel"), {20, 150, 160, 40}, {}, 2);
  });
  for (auto [x, y] : {std::pair{21, 21}, {23, 119}, {178, 117}, {177, 22}, {22, 70}, {100, 118}})
    ExpectColor(At(frame, x, y), kRed, ("border at " + std::to_string(x) + "," + std::to_string(y)).c_str());
  for (auto [x, y] : {std::pair{25, 25}, {100, 70}, {174, 114}})
    ExpectColor(At(frame, x, y), kGreen, ("middle at " + std::to_string(x) + "," + std::to_string(y)).c_str());
  ExpectColor(At(frame, 19, 70), kBlack, "outside");
  // At twice the border scale the border is 8 units thick.
  ExpectColor(At(frame, 27, 170), kRed);
  ExpectColor(At(frame, 29, 170), kGreen);
}

// Drawn far smaller than its picture, a sliced picture keeps its outline on every side wherever it lies: the pixel
// at each edge shows the picture's edge, where an outline thinner than a pixel covered no pixel's centre on the
// sides that began or ended just after one.
TEST_F(SpriteBatching, ASlicedPictureShrunkFarKeepsItsOutlineWhereverItLies) {
  AtlasBuilder builder;
  builder.Add("box", Framed(64, 3, kRed, kGreen), {16, 16, 16, 16});
  Atlas atlas = builder.Build(TextureFilter::Linear);
  const auto redder = [](Color c) { return c.r > c.g; };
  std::vector<SpriteQuad> quads;
  // A fifth of the picture's size: the outline 0.6 of a pixel, the border 3.2 pixels.
  for (float shift = 0; shift < 1; shift += 0.125f) {
    const Rect at{40 + shift, 30 + shift * 0.7f, 60.3f, 50.6f};
    SpriteGeometry::SlicedOnScreen(atlas.Get("box"), at, 0.2f, 1, quads);
    const Image frame = Frame([&](SpriteBatcher& b) { b.DrawQuads(atlas.Get("box"), quads); });
    // The first and the last pixel whose centre the rectangle covers, across and up.
    const int left = static_cast<int>(std::ceil(at.x - 0.5f)),
              right = static_cast<int>(std::ceil(at.Right() - 0.5f)) - 1;
    const int bottom = static_cast<int>(std::ceil(at.y - 0.5f)), top = static_cast<int>(std::ceil(at.Top() - 0.5f)) - 1;
    const std::string where = " at a shift of " + std::to_string(shift);
    EXPECT_TRUE(redder(At(frame, left, 55))) << "left" << where;
    EXPECT_TRUE(redder(At(frame, right, 55))) << "right" << where;
    EXPECT_TRUE(redder(At(frame, 70, bottom))) << "bottom" << where;
    EXPECT_TRUE(redder(At(frame, 70, top))) << "top" << where;
    EXPECT_FALSE(redder(At(frame, left + 2, 55))) << "inside the left border" << where;
    EXPECT_FALSE(redder(At(frame, 70, 55))) << "middle" << where;
  }
}

// Where a screen pixel shows no more than two of the picture's pixels, as on a PC and most phones, the
// pieces are the plain nine whether the screen's pixels are known or not; a border under a pixel wide is widened to
// one, and its pieces lie alike wherever the rectangle stands.
TEST(SlicedGeometry, BordersKeepAPixelOfEdgeOnlyWhereTheyAreShrunkFar) {
  Sprite box;
  box.size = {64, 64};
  box.border = {16, 16, 16, 16};
  const auto onScreen = [&box](const Rect& rect, float borderScale, float pixelsPerUnit) {
    std::vector<SpriteQuad> quads;
    SpriteGeometry::SlicedOnScreen(box, rect, borderScale, pixelsPerUnit, quads);
    return quads;
  };
  const auto same = [](const std::vector<SpriteQuad>& a, const FewQuads& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      for (int corner = 0; corner < 4; ++corner)
        if (std::abs(a[i].positions[corner].x - b[i].positions[corner].x) > 1e-3f ||
            std::abs(a[i].positions[corner].y - b[i].positions[corner].y) > 1e-3f ||
            std::abs(a[i].uvs[corner].x - b[i].uvs[corner].x) > 1e-6f ||
            std::abs(a[i].uvs[corner].y - b[i].uvs[corner].y) > 1e-6f)
          return false;
    return true;
  };
  const Rect rect{10.3f, 20.7f, 300, 200};
  const FewQuads plain = SpriteGeometry::Sliced(box, rect, 1);
  EXPECT_TRUE(same(onScreen(rect, 1, 0), plain)) << "without the screen's pixels";
  EXPECT_TRUE(same(onScreen(rect, 1, 1), plain)) << "1:1";
  EXPECT_TRUE(same(onScreen(rect, 1, 0.55f), plain)) << "1.8 of the picture's pixels to a screen pixel, as on a phone";
  EXPECT_EQ(onScreen(rect, 1, 0.25f).size(), 25u) << "four to one: an edge strip each side";
  // A fiftieth: each border a third of a pixel, widened to a whole one that shows the picture's edge.
  const auto tiny = onScreen({0, 0, 600, 600}, 0.02f, 1);
  ASSERT_EQ(tiny.size(), 9u);
  EXPECT_NEAR(tiny[0].positions[1].x - tiny[0].positions[0].x, 1, 1e-4f);
  EXPECT_NEAR(tiny[0].uvs[1].x - tiny[0].uvs[0].x, 2.0f / 64 * box.uv.width, 1e-5f);
  const auto there = onScreen(rect, 1, 0.25f);
  for (float step = 0; step < 50; step += 0.37f) {
    const auto here = onScreen({rect.x + step, rect.y, rect.width, rect.height}, 1, 0.25f);
    ASSERT_EQ(here.size(), there.size());
    for (size_t i = 0; i < here.size(); ++i)
      ASSERT_NEAR(here[i].positions[1].x - here[i].positions[0].x, there[i].positions[1].x - there[i].positions[0].x,
                  1e-3f)
          << "piece " << i << " at a step of " << step;
  }
}

// A bar narrower or lower than its borders (a health bar nearly empty) gives the same pieces wherever it stands, so
// that a part drawn once and moved draws as the same part drawn afresh at its new place.
TEST(SlicedGeometry, ARectangleSmallerThanItsBordersGivesTheSamePiecesWhereverItStands) {
  Sprite bar;
  bar.size = {32, 16};
  bar.border = {6, 6, 6, 6};
  struct Case {
    const char* what;
    Rect rect;
    size_t pieces;
  };
  for (const Case& c : {Case{"narrower than both borders", {0, 0, 9.3f, 40}, 6},
                        Case{"exactly as wide as both borders", {0, 0, 12, 40}, 6},
                        Case{"lower than both borders", {0, 0, 40, 7.9f}, 6},
                        Case{"smaller than its borders both ways", {0, 0, 5.1f, 3.7f}, 4},
                        Case{"wider and higher than its borders", {0, 0, 40, 40}, 9}}) {
    for (float step = 0; step < 3000; step += 0.713f) {
      const Rect at{c.rect.x + step, c.rect.y + step * 0.37f, c.rect.width, c.rect.height};
      const FewQuads quads = SpriteGeometry::Sliced(bar, at, 1);
      ASSERT_EQ(quads.size(), c.pieces) << c.what << " at " << at.x << "," << at.y;
      for (size_t i = 0; i < quads.size(); ++i)
        ASSERT_LE(quads[i].positions[0].x, quads[i].positions[1].x) << c.what << ": piece " << i << " turned over";
    }
  }
}

TEST_F(SpriteBatching, TilesRepeatAndCutAndFillsShowTheirPart) {
  Image halves(10, 10, kRed);
  halves.Blit(Image(5, 10, kBlue), 5, 0);
  AtlasBuilder builder;
  builder.Add("halves", halves);
  builder.Add("white", Image(8, 8, Color::White()));
  Atlas atlas = builder.Build(TextureFilter::Nearest);
  Image frame = Frame([&](SpriteBatcher& b) {
    b.DrawTiled(atlas.Get("halves"), {0, 0, 33, 10});
    b.DrawFilled(atlas.Get("white"), {0, 20, 100, 20}, {.method = FillMethod::Horizontal, .amount = .3f});
    b.DrawFilled(atlas.Get("white"), {0, 50, 100, 20},
                 {.method = FillMethod::Horizontal, .amount = .3f, .reverse = true});
    b.DrawFilled(atlas.Get("white"), {110, 20, 20, 100}, {.method = FillMethod::Vertical, .amount = .5f});
    b.DrawFilled(atlas.Get("white"), {100, 130, 60, 60}, {.method = FillMethod::Radial, .amount = .25f});
    b.DrawFilled(atlas.Get("white"), {20, 130, 60, 60}, {.method = FillMethod::Radial, .amount = .625f});
  });
  for (int x : {2, 12, 22, 32}) ExpectColor(At(frame, x, 5), kRed, "left half of a tile");
  for (int x : {7, 17, 27}) ExpectColor(At(frame, x, 5), kBlue, "right half of a tile");
  ExpectColor(At(frame, 34, 5), kBlack, "past the cut last tile");
  Color white{1, 1, 1, 1};
  ExpectColor(At(frame, 28, 30), white);
  ExpectColor(At(frame, 32, 30), kBlack);
  ExpectColor(At(frame, 68, 60), kBlack);
  ExpectColor(At(frame, 72, 60), white);
  ExpectColor(At(frame, 120, 68), white);
  ExpectColor(At(frame, 120, 72), kBlack);
  // A quarter turn clockwise from twelve o'clock is the upper right quadrant.
  ExpectColor(At(frame, 145, 175), white, "upper right");
  ExpectColor(At(frame, 115, 175), kBlack, "upper left");
  ExpectColor(At(frame, 145, 145), kBlack, "lower right");
  // Five eighths: upper right, lower right, lower left below the diagonal.
  ExpectColor(At(frame, 65, 145), white);
  ExpectColor(At(frame, 35, 135), white, "lower left, under the diagonal");
  ExpectColor(At(frame, 25, 155), kBlack, "lower left, above the diagonal");
  ExpectColor(At(frame, 35, 175), kBlack, "upper left");
}

TEST_F(SpriteBatching, MasksShowContentInsideOrWhenInvertedOutside) {
  for (bool inverted : {false, true}) {
    Image frame = Frame([&](SpriteBatcher& b) {
      b.BeginMask(inverted);
      b.DrawRect({50, 50, 100, 100});
      b.EndMaskShapes();
      b.DrawRect({0, 0, 200, 200}, {.tint = kRed});
      b.EndMask();
      b.DrawRect({0, 0, 20, 20}, {.tint = kGreen});
    });
    ExpectColor(At(frame, 100, 100), inverted ? kBlack : kRed, inverted ? "hole of an inverted mask" : "inside");
    ExpectColor(At(frame, 170, 170), inverted ? kRed : kBlack, inverted ? "outside the hole" : "outside");
    ExpectColor(At(frame, 10, 10), kGreen, "after the mask, unmasked");
  }
}

// Masks one after the other in a frame: each shows only inside its own shapes.
TEST_F(SpriteBatching, EachMaskOfAFrameShowsOnlyInsideItsOwnShapes) {
  Image frame = Frame([&](SpriteBatcher& b) {
    b.BeginMask();
    b.DrawRect({0, 0, 50, 50});
    b.EndMaskShapes();
    b.DrawRect({0, 0, 200, 200}, {.tint = kRed});
    b.EndMask();
    b.BeginMask();
    b.DrawRect({150, 150, 50, 50});
    b.EndMaskShapes();
    b.DrawRect({0, 0, 200, 200}, {.tint = kGreen});
    b.EndMask();
  });
  ExpectColor(At(frame, 25, 25), kRed, "inside the first mask only");
  ExpectColor(At(frame, 175, 175), kGreen, "inside the second");
  ExpectColor(At(frame, 100, 100), kBlack, "inside neither");
}

// Pictures of any size are stored at a power-of-two size, in a corner of the store: drawn whole and stretched, a
// picture shows its own edges and nothing of the store beyond them, whether made from a picture or stored later.
TEST_F(SpriteBatching, APictureOfAnySizeDrawsToItsOwnEdges) {
  Image picture(6, 3, kRed);
  picture.Blit(Image(1, 3, kGreen), 5, 0);  // the right column
  picture.Blit(Image(5, 1, kBlue), 0, 2);   // the bottom row, rows counting from the top
  auto awaiting = Texture::Awaiting(6, 3);
  awaiting->Update(picture, 0, 0);
  // Filled a row a step, the column and the row beyond the edges are stored with the rows they belong to.
  auto filled = Texture::Awaiting(6, 3);
  {
    TextureUploads uploads(1);
    filled->Fill(std::make_shared<Image>(picture));
    for (int step = 0; step < 3; ++step) uploads.Step();
    EXPECT_TRUE(uploads.Empty());
  }
  for (const auto& texture : {Texture::FromImage(picture), awaiting, filled}) {
    Image frame = Frame([&](SpriteBatcher& b) { b.Draw(Sprite::Of(texture), {0, 0, 120, 60}); });
    ExpectColor(At(frame, 40, 50), kRed, "the middle of the top rows");
    ExpectColor(At(frame, 119, 50), kGreen, "the right edge");
    ExpectColor(At(frame, 40, 0), kBlue, "the bottom edge");
    ExpectColor(At(frame, 125, 30), kBlack, "beside the picture");
  }
}

// A batcher that compiles the software renderer's pipelines first draws its first frame as any other, masks too.
TEST_F(SpriteBatching, PipelinesCompiledFirstDrawTheFirstFrameAsAnyOther) {
  SetWarmPipelinesFirst(true);
  SpriteBatcher batcher;
  SetWarmPipelinesFirst(false);
  batcher.Begin(SharedWindow().DrawableSize(), kBlack);
  batcher.SetCamera(CanvasCamera());
  batcher.BeginMask();
  batcher.DrawRect({50, 50, 100, 100});
  batcher.EndMaskShapes();
  batcher.DrawRect({0, 0, 200, 200}, {.tint = kRed});
  batcher.EndMask();
  batcher.DrawRect({0, 0, 20, 20}, {.tint = kGreen});
  EXPECT_TRUE(batcher.End().drawn);
  const Image frame = SharedWindow().Capture();
  ExpectColor(At(frame, 100, 100), kRed, "inside the mask");
  ExpectColor(At(frame, 170, 170), kBlack, "outside it");
  ExpectColor(At(frame, 10, 10), kGreen, "after it");
}

TEST_F(SpriteBatching, RenderTargetIsDrawnIntoAndThenDrawnTheRightWayUp) {
  RenderTarget target(40, 40);
  SpriteBatcher& b = Batcher();
  b.Begin(target);
  b.SetCamera(Camera::Canvas({40, 40}, {40, 40}));
  b.DrawRect({0, 0, 40, 20}, {.tint = kGreen});
  b.DrawRect({0, 20, 40, 20}, {.tint = kRed});
  b.End();
  Image inside = target.Read();
  ExpectColor(inside.ColorAt(5, 5), kRed, "top row read back");
  Image frame = Frame([&](SpriteBatcher& b) { b.Draw(target.AsSprite(), {100, 100, 80, 80}); });
  ExpectColor(At(frame, 140, 110), kGreen, "bottom half");
  ExpectColor(At(frame, 140, 170), kRed, "top half");
}

// A window opened in between (another test's) makes its own context current; the batcher's shaders, buffers and
// textures live in the shared window's, and drawing with them in the other logs GL errors and draws nothing.
TEST_F(SpriteBatching, DrawsAgainInItsOwnContextAfterAnotherWindowTookTheThread) {
  static Window* other = new Window(WindowOptions{.title = "another", .width = 32, .height = 32});
  (void)other;
  LogCapture log;
  SetUp();  // what each drawing test's set-up does
  Image drawn = Frame([](SpriteBatcher& b) { b.DrawRect({0, 0, 50, 50}, {.tint = kRed}); });
  ExpectColor(At(drawn, 25, 25), kRed);
  EXPECT_TRUE(log.Errors().empty());
}

// A texture awaiting its pixels draws clear; the first update stores them, whole or in part (the rest clear).
TEST_F(SpriteBatching, AnAwaitingTextureDrawsClearUntilItsPixelsCome) {
  auto draw = [](const std::shared_ptr<Texture>& texture) {
    return Frame([&](SpriteBatcher& b) { b.Draw(Sprite::Of(texture), {0, 0, 40, 40}); });
  };
  auto whole = Texture::Awaiting(4, 4, TextureFilter::Nearest);
  EXPECT_EQ(whole->Width(), 4);
  ExpectColor(At(draw(whole), 20, 20), kBlack, "before");
  whole->Update(Image(4, 4, kRed), 0, 0);
  ExpectColor(At(draw(whole), 20, 20), kRed, "stored whole");

  auto part = Texture::Awaiting(4, 4, TextureFilter::Nearest);
  part->Update(Image(2, 2, kGreen), 2, 0);  // the upper right quarter
  Image drawn = draw(part);
  ExpectColor(At(drawn, 30, 30), kGreen, "the part stored");
  ExpectColor(At(drawn, 10, 10), kBlack, "the rest clear");
  EXPECT_THROW(Texture::Awaiting(0, 4), ArgumentError);
}

// A picture filled in through the queue goes up a budget of rows a step, and its texture draws clear until the step
// that stores its last row; without a queue it is stored at once. A texture let go while queued is dropped.
TEST_F(SpriteBatching, AFilledTextureDrawsClearUntilItsLastRowIsStored) {
  auto draw = [](const std::shared_ptr<Texture>& texture) {
    return Frame([&](SpriteBatcher& b) { b.Draw(Sprite::Of(texture), {0, 0, 40, 40}); });
  };
  Image picture(4, 4, kRed);
  picture.Blit(Image(4, 1, kGreen), 0, 3);  // the bottom row, stored last
  int done = 0;
  {
    TextureUploads uploads(2 * 4 * 4);  // two rows a step
    auto texture = Texture::Awaiting(4, 4, TextureFilter::Nearest);
    auto other = Texture::Awaiting(4, 4, TextureFilter::Nearest);
    texture->Fill(std::make_shared<Image>(picture), [&] { ++done; });
    other->Fill(std::make_shared<Image>(picture), [&] { ++done; });
    uploads.Step();
    ExpectColor(At(draw(texture), 20, 35), kBlack, "its top rows stored, the rest not yet");
    EXPECT_EQ(done, 0);
    uploads.Step();
    const Image whole = draw(texture);
    ExpectColor(At(whole, 20, 35), kRed, "whole");
    ExpectColor(At(whole, 20, 5), kGreen, "its last row");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(uploads.Empty()) << "the next picture waits for the next step";
    uploads.Step();
    other.reset();
    uploads.Step();
    EXPECT_EQ(done, 2) << "a texture gone halfway is dropped";
    EXPECT_TRUE(uploads.Empty());

    auto late = Texture::Awaiting(4, 4, TextureFilter::Nearest);
    late->Fill(std::make_shared<Image>(picture), [&] { ++done; });
  }
  EXPECT_EQ(done, 3) << "what is queued when the queue goes is dropped";

  auto atOnce = Texture::Awaiting(4, 4, TextureFilter::Nearest);
  atOnce->Fill(std::make_shared<Image>(picture), [&] { ++done; });
  EXPECT_EQ(done, 4);
  ExpectColor(At(draw(atOnce), 20, 35), kRed, "stored at once without a queue");
  EXPECT_THROW(atOnce->Fill(std::make_shared<Image>(2, 2)), ArgumentError);
}

TEST_F(SpriteBatching, AFaceDrawsTheCopyShownWhenTheFrameEnds) {
  auto red = Texture::FromImage(Image(4, 4, kRed), TextureFilter::Nearest);
  auto green = Texture::FromImage(Image(4, 4, kGreen), TextureFilter::Nearest);
  auto face = Texture::Face(4, 4);
  face->Show(red);
  Image drawn = Frame([&](SpriteBatcher& b) {
    b.Draw(Sprite::Of(face), {0, 0, 40, 40});
    face->Show(green);
    b.Draw(Sprite::Of(face), {50, 0, 40, 40});
  });
  ExpectColor(At(drawn, 20, 20), kGreen, "queued while red was shown");
  ExpectColor(At(drawn, 70, 20), kGreen);
  EXPECT_EQ(face->Id(), green->Id());

  EXPECT_THROW(face->Update(Image(1, 1, kBlue), 0, 0), InvalidOperationError);
  EXPECT_THROW(red->Show(green), InvalidOperationError);
  EXPECT_THROW(face->Show(Texture::FromImage(Image(2, 2, kBlue))), ArgumentError);
  EXPECT_THROW(face->Show(Texture::Face(4, 4)), ArgumentError);
  EXPECT_THROW(face->Show(nullptr), ArgumentError);
  EXPECT_THROW(Texture::Face(0, 4), ArgumentError);
}

TEST_F(SpriteBatching, AThousandSpritesOfOneAtlasAreOneDrawCall) {
  AtlasBuilder builder;
  for (int i = 0; i < 24; ++i)
    builder.Add("s" + std::to_string(i),
                Image(8 + i, 8 + (i * 7) % 13, Color{float(i % 3) / 2, float(i % 5) / 4, 1, 1}));
  Atlas atlas = builder.Build();
  AtlasBuilder otherBuilder;
  otherBuilder.Add("dot", Image(4, 4, kRed));
  Atlas other = otherBuilder.Build();
  FrameStats stats;
  Frame(
      [&](SpriteBatcher& b) {
        for (int i = 0; i < 1000; ++i) {
          // Clips, blending, effects and sprites of all sizes vary, none of which splits a batch.
          if (i == 500) b.PushClip({0, 0, 100, 100});
          const int row = i / 6;
          b.Draw(atlas.Get("s" + std::to_string(i % 24)), {float(i % 190), float(row), 10, 10},
                 {.blend = i % 2 ? BlendMode::Additive : BlendMode::Alpha, .grey = float(i % 3) / 2});
        }
        b.PopClip();
      },
      &stats);
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.quads, 1000);
}

// The vertex buffer keeps its storage from frame to frame and grows only for a frame larger than any before: each
// frame draws its own quads, none left from a larger one before it, and one larger than any draws all of them.
TEST_F(SpriteBatching, EachFrameDrawsItsOwnQuadsWhateverTheFramesBeforeHeld) {
  auto many = [](SpriteBatcher& b, int count, Color last) {
    for (int i = 0; i < count - 1; ++i) b.DrawRect({float(i % 100), float(i / 100 % 100), 1, 1}, {.tint = kRed});
    b.DrawRect({150, 150, 20, 20}, {.tint = last});
  };
  Image large = Frame([&](SpriteBatcher& b) { many(b, 30'000, kBlue); });
  ExpectColor(At(large, 50, 50), kRed, "the first frame's quads");
  ExpectColor(At(large, 160, 160), kBlue, "the first frame's last quad");
  Image small = Frame([](SpriteBatcher& b) { b.DrawRect({0, 0, 10, 10}, {.tint = kGreen}); });
  ExpectColor(At(small, 5, 5), kGreen, "the small frame's one quad");
  ExpectColor(At(small, 50, 50), kBlack, "nothing of the larger frame before");
  ExpectColor(At(small, 160, 160), kBlack, "nothing of the larger frame's last quad");
  Image larger = Frame([&](SpriteBatcher& b) { many(b, 70'000, kGreen); });
  ExpectColor(At(larger, 50, 50), kRed, "a frame larger than any before");
  ExpectColor(At(larger, 160, 160), kGreen, "its last quad, beyond what the buffer held before");
}

TEST_F(SpriteBatching, WhatEndsABatch) {
  AtlasBuilder builder;
  builder.Add("dot", Image(4, 4, kRed));
  Atlas atlas = builder.Build();
  Sprite other = Sprite::Of(Texture::FromImage(Image(4, 4, kGreen)));
  struct Case {
    const char* name;
    std::function<void(SpriteBatcher&)> between;
    int drawCalls;
  };
  const Camera elsewhere = Camera::Canvas({100, 100}, {100, 100});
  const std::vector<Case> cases{
      {"nothing", [](SpriteBatcher&) {}, 1},
      {"another texture",
       [&](SpriteBatcher& b) {
         b.Draw(other, {20, 20, 4, 4});
       },
       1},
      {"the same camera set again", [](SpriteBatcher& b) { b.SetCamera(CanvasCamera()); }, 1},
      {"a clip",
       [&](SpriteBatcher& b) {
         b.PushClip({0, 0, 50, 50}), b.Draw(other, {0, 0, 4, 4}), b.PopClip();
       },
       1},
      {"another camera",
       [&](SpriteBatcher& b) {
         b.SetCamera(elsewhere), b.Draw(other, {0, 0, 4, 4});
       },
       2},
      {"a mask: before, its shapes, what it shows, after",
       [&](SpriteBatcher& b) {
         b.BeginMask();
         b.Draw(other, {0, 0, 50, 50});
         b.EndMaskShapes();
         b.Draw(other, {0, 0, 100, 100});
         b.EndMask();
       },
       4},
  };
  for (const Case& c : cases) {
    FrameStats stats;
    Frame(
        [&](SpriteBatcher& b) {
          b.Draw(atlas.Get("dot"), {1, 1, 4, 4});
          c.between(b);
          b.Draw(atlas.Get("dot"), {10, 10, 4, 4});
        },
        &stats);
    EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.name;
  }
}

TEST_F(SpriteBatching, EachTextureOfABatchHasItsUnitAndOneTooManyStartsTheNext) {
  const int units = Batcher().TextureUnits();
  ASSERT_GE(units, 2) << "a GL ES 3 context offers at least 16";
  std::vector<Sprite> pages;
  std::vector<Color> colours;
  for (int i = 0; i <= units; ++i) {
    colours.push_back({float(i % 3) / 2, float(i / 3 % 3) / 2, i % 2 ? 1.f : 0.f, 1});
    pages.push_back(Sprite::Of(Texture::FromImage(Image(2, 2, colours.back()))));
  }
  // One square per page in a row, then the first page again (it has a unit already), then the page that finds
  // none, then the second page again, now in the second batch.
  auto square = [](int i) {
    const int row = i / 10;
    return Rect{float(i % 10) * 20, float(row) * 20, 10, 10};
  };
  FrameStats stats;
  Image frame = Frame(
      [&](SpriteBatcher& b) {
        for (int i = 0; i < units; ++i) b.Draw(pages[size_t(i)], square(i));
        b.Draw(pages[0], square(units + 1));
        b.Draw(pages[size_t(units)], square(units));
        b.Draw(pages[1], square(units + 2));
      },
      &stats);
  EXPECT_EQ(stats.drawCalls, 2);
  EXPECT_EQ(stats.quads, units + 3);
  for (int i = 0; i <= units; ++i) {
    Rect r = square(i);
    ExpectColor(At(frame, int(r.x) + 5, int(r.y) + 5), colours[size_t(i)], ("page " + std::to_string(i)).c_str());
  }
  ExpectColor(At(frame, int(square(units + 1).x) + 5, int(square(units + 1).y) + 5), colours[0], "first again");
  ExpectColor(At(frame, int(square(units + 2).x) + 5, int(square(units + 2).y) + 5), colours[1],
              "second, in the next batch");
}

TEST_F(SpriteBatching, ATextureLetGoOfBeforeTheFrameEndsStillDraws) {
  Image frame = Frame([](SpriteBatcher& b) {
    {
      Sprite temporary = Sprite::Of(Texture::FromImage(Image(4, 4, kGreen)));
      b.Draw(temporary, {0, 0, 100, 100});
    }
    // Another texture made now would take a freed texture's name.
    Sprite other = Sprite::Of(Texture::FromImage(Image(4, 4, kRed)));
    b.Draw(other, {100, 100, 10, 10});
  });
  ExpectColor(At(frame, 50, 50), kGreen);
}

// A frame drawn again from kept runs shows what the frame drawn afresh showed: the same pixels, picks and batches.
TEST_F(SpriteBatching, AKeptRunDrawnAgainGivesTheFrameDrawnAfresh) {
  auto red = Sprite::Of(Texture::FromImage(Image(2, 2, kRed)));
  auto green = Sprite::Of(Texture::FromImage(Image(2, 2, kGreen)));
  // Under a group's opacity and a clip that hold for the whole run; inside it, a clip, a turn, a mask of its own.
  auto run = [&](SpriteBatcher& b) {
    b.Draw(red, {0, 0, 120, 120}, {.pickId = 1});
    b.PushClip({20, 20, 60, 60});
    b.Draw(green, {0, 0, 200, 200}, {.pickId = 2});
    b.PopClip();
    b.PushTransform(Affine2::Frame({150, 150}, {0, 1}, {-1, 0}));
    b.DrawRect({-10, -10, 20, 40}, {.tint = kBlue, .pickId = 3});
    b.PopTransform();
    b.BeginMask();
    b.DrawRect({100, 0, 50, 50});
    b.EndMaskShapes();
    b.Draw(red, {90, 0, 110, 60}, {.pickId = 4});
    b.EndMask();
  };
  auto frame = [&](SpriteBatcher& b, const std::function<void()>& middle) {
    b.DrawRect({0, 0, 200, 200}, {.tint = {0.2f, 0.2f, 0.2f, 1}});
    b.PushOpacity(0.8f);
    b.PushClip({0, 0, 190, 190});
    middle();
    b.PopClip();
    b.PopOpacity();
    b.Draw(green, {180, 180, 20, 20}, {.pickId = 5});
  };
  const std::vector<Vector2> points{{10, 10}, {50, 50}, {148, 150}, {120, 20}, {160, 10}, {195, 195}, {195, 5}};
  auto picks = [&] {
    std::vector<std::optional<uint32_t>> found;
    for (Vector2 p : points) found.push_back(Batcher().PickAt(p));
    return found;
  };
  KeptDraws kept;
  FrameStats freshStats, keptStats;
  Image fresh =
      Frame([&](SpriteBatcher& b) { frame(b, [&] { b.KeepFromHere(), run(b), b.KeepTo(kept); }); }, &freshStats);
  const auto freshPicks = picks();
  ASSERT_TRUE(kept.Usable());
  bool drawn = false;
  Image again = Frame([&](SpriteBatcher& b) { frame(b, [&] { drawn = b.DrawKept(kept); }); }, &keptStats);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(picks(), freshPicks);
  EXPECT_EQ(freshPicks[1], std::optional<uint32_t>(2));
  EXPECT_EQ(keptStats.drawCalls, freshStats.drawCalls);
  EXPECT_EQ(keptStats.quads, freshStats.quads);
  for (int y = 0; y < kSize; y += 7)
    for (int x = 0; x < kSize; x += 7) ExpectColor(At(again, x, y), At(fresh, x, y), "a kept pixel");

  // Kept again from the kept run, and withdrawn: the same run, and the frame holds only the rest.
  KeptDraws copy;
  Image withdrawn = Frame([&](SpriteBatcher& b) {
    frame(b, [&] {
      b.KeepFromHere();
      EXPECT_TRUE(b.DrawKept(kept));
      b.KeepTo(copy, true);
    });
  });
  EXPECT_EQ(KeptDraws::Difference(kept, copy), "");
  ExpectColor(At(withdrawn, 50, 50), {0.2f, 0.2f, 0.2f, 1}, "withdrawn");
}

// A kept run handed over where it lay in the frame before finds its quads there, and draws with the units its
// batch gives its textures in this frame, however the draws before it took the units; one withdrawn since, with
// another draw where it lay, is laid afresh.
TEST_F(SpriteBatching, AKeptRunHandedOverWhereItLayDrawsWithTheUnitsOfTheMoment) {
  auto red = Sprite::Of(Texture::FromImage(Image(2, 2, kRed)));
  auto green = Sprite::Of(Texture::FromImage(Image(2, 2, kGreen)));
  auto blue = Sprite::Of(Texture::FromImage(Image(2, 2, kBlue)));
  auto run = [&](SpriteBatcher& b) {
    b.Draw(red, {20, 20, 40, 40});
    b.Draw(green, {80, 20, 40, 40});
    b.Draw(blue, {140, 20, 40, 40});
  };
  // The draw before the run takes the first unit for its texture, which moves the run's textures' units.
  auto frame = [&](SpriteBatcher& b, const Sprite* before, const std::function<void()>& middle) {
    if (before)
      b.Draw(*before, {0, 150, 30, 30});
    else
      b.DrawRect({0, 150, 30, 30});
    middle();
    b.Draw(red, {160, 160, 30, 30});
  };
  struct Step {
    const char* what;
    const Sprite* before;
    bool withdraw;
  };
  const std::vector<Step> steps = {
      {"handed over after a fresh run", nullptr, false}, {"where it lay, blue first", &blue, false},
      {"where it lay, green first", &green, false},      {"where it lay, white first", nullptr, false},
      {"withdrawn, others where it lay", &red, true},    {"laid again after the withdrawal", &green, false},
  };
  std::vector<Image> fresh;
  for (const auto& step : steps)
    fresh.push_back(Frame([&](SpriteBatcher& b) { frame(b, step.before, [&] { run(b); }); }));
  KeptDraws kept, withdrawn;
  Frame([&](SpriteBatcher& b) { frame(b, nullptr, [&] { b.KeepFromHere(), run(b), b.KeepTo(kept); }); });
  ASSERT_TRUE(kept.Usable());
  // The frames in a row, each handing the run over where the one before laid it.
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    Image again = Frame([&](SpriteBatcher& b) {
      frame(b, step.before, [&] {
        if (step.withdraw) b.KeepFromHere();
        EXPECT_TRUE(b.DrawKept(kept)) << step.what;
        if (!step.withdraw) return;
        b.KeepTo(withdrawn, true);
        b.DrawRect({0, 0, 200, 10}, {.tint = kBlue});
        b.DrawRect({0, 100, 10, 10}, {.tint = kBlue});
        b.DrawRect({0, 110, 10, 10}, {.tint = kBlue});
      });
    });
    if (step.withdraw) {
      ExpectColor(At(again, 40, 40), kBlack, step.what);
      continue;
    }
    for (int y = 0; y < kSize; y += 5)
      for (int x = 0; x < kSize; x += 5) ExpectColor(At(again, x, y), At(fresh[i], x, y), step.what);
  }
}

TEST_F(SpriteBatching, AKeptRunIsDrawnOnlyInTheStateItWasKeptIn) {
  KeptDraws kept;
  Frame([&](SpriteBatcher& b) {
    b.PushOpacity(0.5f);
    b.KeepFromHere();
    b.DrawRect({0, 0, 10, 10});
    b.KeepTo(kept);
    b.PopOpacity();
  });
  ASSERT_TRUE(kept.Usable());
  const Camera other = Camera::Canvas({kSize / 2, kSize / 2}, {kSize, kSize});
  using Step = std::function<void(SpriteBatcher&)>;
  struct Case {
    const char* name;
    Step enter, leave;
  };
  const Step nothing = [](SpriteBatcher&) {};
  const std::vector<Case> cases{
      {"the same state", nothing, nothing},
      {"another opacity", [](SpriteBatcher& b) { b.PushOpacity(0.25f); }, [](SpriteBatcher& b) { b.PopOpacity(); }},
      {"another camera", [&](SpriteBatcher& b) { b.SetCamera(other); }, nothing},
      {"a clip",
       [](SpriteBatcher& b) {
         b.PushClip({0, 0, 50, 50});
       },
       [](SpriteBatcher& b) { b.PopClip(); }},
      {"a map",
       [](SpriteBatcher& b) {
         b.PushTransform(Affine2::Frame({1, 0}, {1, 0}, {0, 1}));
       },
       [](SpriteBatcher& b) { b.PopTransform(); }},
      {"a mask's content", [](SpriteBatcher& b) { b.BeginMask(), b.EndMaskShapes(); },
       [](SpriteBatcher& b) { b.EndMask(); }},
  };
  for (const Case& c : cases) {
    bool drawn = false;
    FrameStats stats;
    Frame(
        [&](SpriteBatcher& b) {
          b.PushOpacity(0.5f);
          c.enter(b);
          drawn = b.DrawKept(kept);
          c.leave(b);
          b.PopOpacity();
        },
        &stats);
    EXPECT_EQ(drawn, &c == &cases.front()) << c.name;
    EXPECT_EQ(stats.quads, drawn ? 1 : 0) << c.name;
  }
  // A run that ends in another state than it began in is no run to draw again.
  Frame([&](SpriteBatcher& b) {
    b.KeepFromHere();
    b.PushClip({0, 0, 5, 5});
    b.DrawRect({0, 0, 10, 10});
    b.KeepTo(kept);
    b.PopClip();
    EXPECT_THROW(b.KeepTo(kept), InvalidOperationError);
    b.KeepFromHere();
    EXPECT_THROW(b.KeepFromHere(), InvalidOperationError);
  });
  EXPECT_FALSE(kept.Usable());
  EXPECT_THROW(Batcher().KeepFromHere(), InvalidOperationError);
}

// A run kept inside a mask's content draws again inside the mask of the moment, and its picks follow that mask.
TEST_F(SpriteBatching, AKeptRunInsideAMaskFollowsTheMaskOfTheMoment) {
  KeptDraws kept;
  auto masked = [&](SpriteBatcher& b, Rect shape, const std::function<void()>& content) {
    b.BeginMask();
    b.DrawRect(shape);
    b.EndMaskShapes();
    content();
    b.EndMask();
  };
  Frame([&](SpriteBatcher& b) {
    masked(b, {0, 0, 100, 100}, [&] {
      b.KeepFromHere();
      b.DrawRect({0, 0, 200, 200}, {.tint = kRed, .pickId = 7});
      b.KeepTo(kept);
    });
  });
  ASSERT_TRUE(kept.Usable());
  Image frame = Frame([&](SpriteBatcher& b) {
    masked(b, {100, 100, 100, 100}, [&] { EXPECT_TRUE(b.DrawKept(kept)); });
  });
  ExpectColor(At(frame, 150, 150), kRed, "inside the new mask");
  ExpectColor(At(frame, 50, 50), kBlack, "inside the old one");
  EXPECT_EQ(Batcher().PickAt({150, 150}), std::optional<uint32_t>(7));
  EXPECT_EQ(Batcher().PickAt({50, 50}), std::nullopt);
}

// A kept run moved shows, hits and holds what the same draws made afresh at the moved place do: its quads, the clip
// pushed inside it, its picks and the mask begun in it move, and the clip it was kept under stays where it was.
TEST_F(SpriteBatching, AKeptRunMovedGivesTheRunDrawnAfreshWhereItMoved) {
  auto red = Sprite::Of(Texture::FromImage(Image(2, 2, kRed)));
  struct Case {
    const char* name;
    Vector2 shift;
    std::optional<Rect> outer;
    bool text = false;
  };
  // A text's draw stands on whole pixels, from its place rounded; a mask is drawn where no text is.
  auto run = [&](SpriteBatcher& b, Vector2 at, const Case& c) {
    b.Draw(red, {at.x, at.y, 40, 40}, {.pickId = 1});
    if (!c.outer) b.PushClip({at.x + 50, at.y, 20, 20});
    b.DrawRect({at.x + 40, at.y, 60, 60}, {.tint = kGreen, .pickId = 2});
    if (!c.outer) b.PopClip();
    if (c.text) {
      const Vector2 from = at + Vector2{0.3f, 40.2f};
      b.PushSnap(from, 1);
      b.DrawRect({std::round(from.x), std::round(from.y), 30, 20}, {.tint = kBlue, .pickId = 3});
      b.PopSnap();
      return;
    }
    b.BeginMask();
    b.DrawRect({at.x, at.y + 50, 20, 20});
    b.EndMaskShapes();
    b.DrawRect({at.x, at.y + 40, 40, 40}, {.tint = kBlue, .pickId = 3});
    b.EndMask();
  };
  const Rect within{0, 0, kSize, kSize};
  // Under a clip from outside, the run pushes none of its own: that one would be cut otherwise (see below).
  for (const Case& c : {Case{"by whole units", {13, 7}, std::nullopt}, Case{"by parts of one", {20.25f, 31.5f}, {}},
                        Case{"across a clip from outside", {-4, 9}, Rect{0, 0, 50, 200}},
                        Case{"with a text on whole pixels", {7.6f, -3.3f}, {}, true}}) {
    const bool innerClip = !c.outer;
    auto frame = [&](SpriteBatcher& b, const std::function<void()>& middle) {
      if (c.outer) b.PushClip(*c.outer);
      middle();
      if (c.outer) b.PopClip();
    };
    KeptDraws kept, moved, fresh;
    Frame([&](SpriteBatcher& b) { frame(b, [&] { b.KeepFromHere(), run(b, {30, 30}, c), b.KeepTo(kept); }); });
    ASSERT_TRUE(kept.Usable()) << c.name;
    const Vector2 to = Vector2{30, 30} + c.shift;
    const Image afresh =
        Frame([&](SpriteBatcher& b) { frame(b, [&] { b.KeepFromHere(), run(b, to, c), b.KeepTo(fresh); }); });
    const std::vector<Vector2> points{to + Vector2{5, 5},  to + Vector2{55, 5}, to + Vector2{45, 5},
                                      to + Vector2{5, 55}, to + Vector2{5, 45}, to + Vector2{28, 5}};
    auto picks = [&] {
      std::vector<std::optional<uint32_t>> found;
      for (Vector2 p : points) found.push_back(Batcher().PickAt(p));
      return found;
    };
    const auto freshPicks = picks();
    bool drawn = false;
    const Image again = Frame([&](SpriteBatcher& b) {
      frame(b, [&] {
        b.KeepFromHere();
        drawn = b.DrawKept(kept, c.shift, within);
        b.KeepTo(moved);
      });
    });
    ASSERT_TRUE(drawn) << c.name;
    EXPECT_EQ(KeptDraws::Difference(moved, fresh), "") << c.name;
    EXPECT_EQ(picks(), freshPicks) << c.name;
    if (innerClip) EXPECT_EQ(freshPicks[1], std::optional<uint32_t>(2)) << c.name << ": the inner clip moved along";
    EXPECT_EQ(freshPicks[3], std::optional<uint32_t>(3)) << c.name << ": inside the moved mask or on the text";
    if (!c.text) EXPECT_EQ(freshPicks[4], std::optional<uint32_t>()) << c.name << ": outside the mask";
    for (int y = 0; y < kSize; y += 3)
      for (int x = 0; x < kSize; x += 3) ExpectColor(At(again, x, y), At(afresh, x, y), c.name);
  }
}

// A run is moved only where moving it draws what drawing it afresh there would; otherwise it queues nothing.
TEST_F(SpriteBatching, AKeptRunIsMovedOnlyWhereItWouldDrawAsAfresh) {
  using Step = std::function<void(SpriteBatcher&)>;
  const Step nothing = [](SpriteBatcher&) {};
  // A text's draws, on whole pixels at two a unit, placed from (40.2, 40) rounded.
  const Step text = [](SpriteBatcher& b) {
    b.PushSnap({40.2f, 40}, 2);
    b.DrawRect({40, 40, 20, 10});
    b.PopSnap();
  };
  struct Case {
    const char* name;
    Step enter, draws, leave;
    Vector2 shift;
    bool moved;
    Camera camera = CanvasCamera();
  };
  OrbitView view;
  view.fieldOfView = 60;
  const Camera perspective = Camera::Orbit(view, {kSize, kSize});
  const Step outerClip = [](SpriteBatcher& b) { b.PushClip({0, 0, 150, 150}); };
  const Step popClip = [](SpriteBatcher& b) { b.PopClip(); };
  const Step innerClip = [](SpriteBatcher& b) {
    b.PushClip({40, 40, 20, 20});
    b.DrawRect({40, 40, 30, 30});
    b.PopClip();
  };
  const Step square = [](SpriteBatcher& b) { b.DrawRect({40, 40, 10, 10}); };
  const Step twoSquares = [](SpriteBatcher& b) {
    b.DrawRect({40, 40, 10, 10});
    b.DrawRect({100, 40, 10, 10});
  };
  const Step textInAMask = [&](SpriteBatcher& b) {
    b.BeginMask();
    b.DrawRect({30, 30, 50, 50});
    b.EndMaskShapes();
    text(b);
    b.EndMask();
  };
  const std::vector<Case> cases{
      {"a clip pushed inside, none outside", nothing, innerClip, nothing, {5, 5}, true},
      {"a clip pushed inside one from outside", outerClip, innerClip, popClip, {5, 5}, false},
      {"in perspective", nothing, square, nothing, {1, 0}, false, perspective},
      {"on whole pixels, by whole pixels", nothing, text, nothing, {1.5f, -2}, true},
      {"on whole pixels, by a part of one", nothing, text, nothing, {0.3f, 0}, true},
      {"on whole pixels, to the middle between two", nothing, text, nothing, {0.05f, 0}, false},
      {"on whole pixels beside a mask", nothing, textInAMask, nothing, {1, 0}, false},
      {"across the edge of where it must reach, each draw still inside", nothing, twoSquares, nothing, {95, 0}, true},
      {"a draw past the edge of where it must reach", nothing, twoSquares, nothing, {100, 0}, false},
      {"a draw past the bottom edge", nothing, twoSquares, nothing, {0, -50}, false},
  };
  for (const Case& c : cases) {
    KeptDraws kept;
    Frame([&](SpriteBatcher& b) {
      b.SetCamera(c.camera);
      c.enter(b);
      b.KeepFromHere();
      c.draws(b);
      b.KeepTo(kept);
      c.leave(b);
    });
    ASSERT_TRUE(kept.Usable()) << c.name;
    bool moved = false, still = false;
    FrameStats stats;
    Frame(
        [&](SpriteBatcher& b) {
          b.SetCamera(c.camera);
          c.enter(b);
          moved = b.DrawKept(kept, c.shift, {0, 0, kSize, kSize});
          const size_t queued = b.QueuedQuads();
          EXPECT_EQ(queued, moved ? kept.Quads() : 0u) << c.name << ": a refused run queues nothing";
          still = b.DrawKept(kept, {}, {0, 0, kSize, kSize});
          c.leave(b);
        },
        &stats);
    EXPECT_EQ(moved, c.moved) << c.name;
    EXPECT_TRUE(still) << c.name << ": not moved, it is drawn as kept";
  }
}

// What a kept run draws from stays: its textures are held, and a text page's picture is drawn again only while it
// lies where it did.
TEST_F(SpriteBatching, AKeptRunHoldsItsTexturesAndKnowsAPageEmptiedForOthers) {
  KeptDraws kept;
  Frame([&](SpriteBatcher& b) {
    Sprite temporary = Sprite::Of(Texture::FromImage(Image(4, 4, kGreen)));
    b.KeepFromHere();
    b.Draw(temporary, {0, 0, 100, 100});
    b.KeepTo(kept);
  });
  Sprite other = Sprite::Of(Texture::FromImage(Image(4, 4, kRed)));
  Image frame = Frame([&](SpriteBatcher& b) {
    EXPECT_TRUE(b.DrawKept(kept));
    b.Draw(other, {150, 150, 10, 10});
  });
  ExpectColor(At(frame, 50, 50), kGreen, "the texture its owner let go");

  // One page of room for one picture: the second empties it, unless the frame drew the first from it already.
  DynamicAtlas atlas(64, 1);
  const Image first(40, 40, kBlue), second(40, 40, kRed);
  std::optional<DynamicAtlas::Slot> slot;
  Frame([&](SpriteBatcher& b) {
    slot = atlas.Place(first, b.FrameNumber());
    b.KeepFromHere();
    b.Draw(slot->sprite, {0, 0, 40, 40});
    b.KeepTo(kept);
  });
  Frame([&](SpriteBatcher& b) {
    EXPECT_TRUE(b.DrawKept(kept));
    EXPECT_FALSE(atlas.Place(second, b.FrameNumber()).has_value()) << "the page was drawn from in this frame";
  });
  Frame([&](SpriteBatcher& b) {
    EXPECT_TRUE(atlas.Place(second, b.FrameNumber()).has_value());
    EXPECT_FALSE(b.DrawKept(kept)) << "its picture's place was given to another";
  });
  EXPECT_FALSE(atlas.Use(*slot, Batcher().FrameNumber()));
}

// Kept runs handed over in one call queue what handing each over alone does, and the call stops before the first
// that cannot be drawn so, queuing nothing of it or after it: one moved past where it must reach, and one whose
// picture's place on a text page was given to another, though the runs before it drew from the same page since.
TEST_F(SpriteBatching, KeptRunsHandedOverTogetherQueueWhatEachHandedOverAloneDoes) {
  DynamicAtlas atlas(64, 1);
  const Image first(40, 40, kBlue), second(40, 40, kRed);
  KeptDraws stale;
  Frame([&](SpriteBatcher& b) {
    const auto slot = atlas.Place(first, b.FrameNumber());
    ASSERT_TRUE(slot);
    b.KeepFromHere();
    b.Draw(slot->sprite, {0, 0, 40, 40});
    b.KeepTo(stale);
  });
  std::array<KeptDraws, 3> kept;
  KeptDraws far;
  Frame([&](SpriteBatcher& b) {
    const auto slot = atlas.Place(second, b.FrameNumber());
    ASSERT_TRUE(slot) << "the page emptied for the second picture";
    for (size_t i = 0; i < kept.size(); ++i) {
      const float x = 20 + 50 * static_cast<float>(i);
      b.KeepFromHere();
      b.Draw(slot->sprite, {x, 20, 30, 30});
      b.PushSnap({x + 0.3f, 60.2f}, 1);
      b.DrawRect({std::round(x + 0.3f), std::round(60.2f), 20, 10}, {.tint = i == 1 ? kGreen : kBlue});
      b.PopSnap();
      b.KeepTo(kept[i]);
    }
    b.KeepFromHere();
    b.DrawRect({150, 150, 20, 20}, {.tint = kGreen});
    b.KeepTo(far);
  });
  const Rect within{0, 0, kSize, kSize};
  using Move = SpriteBatcher::KeptMove;
  const std::vector<Move> runs{{&kept[0], {7.5f, -3.25f}}, {&kept[1], {}}, {&kept[2], {-12, 30.4f}}};
  KeptDraws alone, together;
  const Image one = Frame([&](SpriteBatcher& b) {
    b.KeepFromHere();
    for (const Move& run : runs)
      EXPECT_TRUE(run.shift == Vector2{} ? b.DrawKept(*run.kept) : b.DrawKept(*run.kept, run.shift, within));
    b.KeepTo(alone);
  });
  const Image all = Frame([&](SpriteBatcher& b) {
    b.KeepFromHere();
    EXPECT_EQ(b.DrawKept(runs, within), runs.size());
    b.KeepTo(together);
  });
  EXPECT_EQ(KeptDraws::Difference(together, alone), "");
  for (int y = 0; y < kSize; y += 3)
    for (int x = 0; x < kSize; x += 3) ExpectColor(At(all, x, y), At(one, x, y), "handed over together");

  struct Case {
    const char* name;
    std::vector<Move> runs;
    size_t queued;
  };
  const std::vector<Case> cases{
      {"a run moved past where it must reach", {runs[0], {&far, {80, 0}}, runs[2]}, 1},
      {"a run of a picture given away", {runs[0], runs[1], {&stale, {1, 0}}, runs[2]}, 2},
      {"the first cannot be drawn", {{&stale, {}}, runs[0]}, 0},
  };
  for (const Case& c : cases) {
    Frame([&](SpriteBatcher& b) {
      EXPECT_EQ(b.DrawKept(c.runs, within), c.queued) << c.name;
      size_t quads = 0;
      for (size_t i = 0; i < c.queued; ++i) quads += c.runs[i].kept->Quads();
      EXPECT_EQ(b.QueuedQuads(), quads) << c.name << ": only the runs before it are queued";
    });
  }
}

// The last frame's draws taken up again give what queuing them afresh gives, their textures held though their owner
// let go, and are taken up only where nothing can differ from the batcher's side.
TEST_F(SpriteBatching, TheLastFramesDrawsAreTakenUpOnlyAsTheyWereQueued) {
  auto green = Sprite::Of(Texture::FromImage(Image(2, 2, kGreen)));
  auto blue = std::make_optional(Sprite::Of(Texture::FromImage(Image(2, 2, kBlue))));
  auto queue = [&](SpriteBatcher& b) {
    b.Draw(green, {0, 0, 100, 100});
    b.Draw(*blue, {100, 100, 100, 100}, {.grey = 0.5f});
    b.DrawRect({100, 0, 50, 50}, {.tint = kRed});
  };
  uint64_t last = 0;
  Image fresh = Frame([&](SpriteBatcher& b) {
    queue(b);
    last = b.FrameNumber();
  });
  blue.reset();
  bool taken = false;
  FrameStats stats;
  Image again = Frame(
      [&](SpriteBatcher& b) {
        taken = b.DrawAgain(last, 0, 3);
        last = b.FrameNumber();
      },
      &stats);
  ASSERT_TRUE(taken);
  EXPECT_EQ(stats.quads, 3);
  for (int y = 0; y < kSize; y += 7)
    for (int x = 0; x < kSize; x += 7) ExpectColor(At(again, x, y), At(fresh, x, y), "a pixel taken up");
  // Taken up where they lay, but under a higher layer than a draw queued after them: they draw over it.
  Image layered = Frame([&](SpriteBatcher& b) {
    b.SetLayer(2);
    taken = b.DrawAgain(last, 0, 3);
    b.SetLayer(1);
    b.DrawRect({0, 0, 100, 100}, {.tint = kRed});
  });
  ASSERT_TRUE(taken);
  ExpectColor(At(layered, 50, 50), At(fresh, 50, 50), "taken up over the later draw of a lower layer");

  // Each case queues its first frame and tries to take its draws up in the next.
  using Step = std::function<void(SpriteBatcher&)>;
  using Try = std::function<bool(SpriteBatcher&, uint64_t)>;
  struct Case {
    const char* name;
    Step first;
    Try attempt;
    bool taken;
  };
  auto three = [&](SpriteBatcher& b) {
    b.Draw(green, {0, 0, 100, 100});
    b.Draw(green, {100, 100, 100, 100});
    b.DrawRect({100, 0, 50, 50}, {.tint = kRed});
  };
  auto all = [](SpriteBatcher& b, uint64_t frame) { return b.DrawAgain(frame, 0, 3); };
  auto under = [&](const Step& push, const Step& pop) {
    return [=](SpriteBatcher& b, uint64_t frame) {
      push(b);
      const bool done = all(b, frame);
      pop(b);
      return done;
    };
  };
  const std::vector<Case> cases{
      {"as they lay", three, all, true},
      {"a part of them, moved down", three, [](SpriteBatcher& b, uint64_t frame) { return b.DrawAgain(frame, 1, 3); },
       true},
      {"from a frame before the last", three,
       [](SpriteBatcher& b, uint64_t frame) { return b.DrawAgain(frame - 1, 0, 3); }, false},
      {"past what the frame queued", three, [](SpriteBatcher& b, uint64_t frame) { return b.DrawAgain(frame, 0, 4); },
       false},
      {"under a clip", three,
       under(
           [](SpriteBatcher& b) {
             b.PushClip({0, 0, 50, 50});
           },
           [](SpriteBatcher& b) { b.PopClip(); }),
       false},
      {"under an opacity", three,
       under([](SpriteBatcher& b) { b.PushOpacity(0.5f); }, [](SpriteBatcher& b) { b.PopOpacity(); }), false},
      {"where this frame's queue has reached", three,
       [&](SpriteBatcher& b, uint64_t frame) {
         b.DrawRect({0, 0, 1, 1});
         return all(b, frame);
       },
       false},
      {"queued with a pick id",
       [&](SpriteBatcher& b) {
         b.Draw(green, {0, 0, 100, 100}, {.pickId = 7});
         b.DrawRect({0, 0, 1, 1});
         b.DrawRect({0, 0, 1, 1});
       },
       all, false},
      {"queued inside a mask",
       [&](SpriteBatcher& b) {
         b.BeginMask();
         b.DrawRect({0, 0, 1, 1});
         b.EndMaskShapes();
         three(b);
         b.EndMask();
       },
       [](SpriteBatcher& b, uint64_t frame) { return b.DrawAgain(frame, 3, 6); }, false},
      {"of a frame queued out of drawing order",
       [&](SpriteBatcher& b) {
         b.SetLayer(1);
         three(b);
         b.SetLayer(0);
         b.DrawRect({0, 0, 1, 1});
       },
       all, false},
  };
  for (const Case& c : cases) {
    uint64_t first = 0;
    Frame([&](SpriteBatcher& b) {
      c.first(b);
      first = b.FrameNumber();
    });
    bool done = false;
    FrameStats tried;
    Frame([&](SpriteBatcher& b) { done = c.attempt(b, first); }, &tried);
    EXPECT_EQ(done, c.taken) << c.name;
    if (!done) EXPECT_LE(tried.quads, 1) << c.name << ": nothing is queued when they are not taken up";
  }
}

TEST_F(SpriteBatching, NotANumberDrawsNothingRatherThanGarbage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Image frame = Frame([&](SpriteBatcher& b) {
    b.DrawRect({0, 0, 200, 200}, {.tint = kBlue});
    b.DrawRect({0, 0, 100, 100}, {.tint = {1, 1, 1, nan}, .grey = nan, .highlight = nan});
    b.PushOpacity(nan);
    b.DrawRect({100, 100, 100, 100});
    b.PopOpacity();
    b.DrawRect({nan, 0, 10, 10}, {.tint = kRed});
  });
  ExpectColor(At(frame, 50, 50), kBlue);
  ExpectColor(At(frame, 150, 150), kBlue);
}

TEST_F(SpriteBatching, AFrameThatShowsWhatTheWindowShowsIsNotDrawn) {
  SpriteBatcher& b = Batcher();
  const std::shared_ptr<Texture> texture = Texture::FromImage(Image(4, 4, kRed));
  const Sprite sprite = Sprite::Of(texture);
  struct Case {
    const char* name;
    std::function<void(SpriteBatcher&)> next;
    bool drawn;
  };
  const auto base = [&](SpriteBatcher& batcher) {
    batcher.DrawRect({10, 10, 50, 50}, {.tint = kBlue});
    batcher.Draw(sprite, {100, 100, 40, 40});
  };
  const std::vector<Case> cases{
      {"the same draws", base, false},
      {"a hundredth of a pixel further",
       [&](SpriteBatcher& batcher) {
         batcher.DrawRect({10.01f, 10, 50, 50}, {.tint = kBlue});
         batcher.Draw(sprite, {100, 100, 40, 40});
       },
       false},
      {"a pixel further",
       [&](SpriteBatcher& batcher) {
         batcher.DrawRect({11, 10, 50, 50}, {.tint = kBlue});
         batcher.Draw(sprite, {100, 100, 40, 40});
       },
       true},
      {"another colour",
       [&](SpriteBatcher& batcher) {
         batcher.DrawRect({10, 10, 50, 50}, {.tint = kGreen});
         batcher.Draw(sprite, {100, 100, 40, 40});
       },
       true},
      {"the texture's pixels changed",
       [&](SpriteBatcher& batcher) {
         texture->Update(Image(2, 2, kGreen), 0, 0);
         base(batcher);
       },
       true},
      {"one draw less",
       [&](SpriteBatcher& batcher) {
         batcher.DrawRect({10, 10, 50, 50}, {.tint = kBlue});
       },
       true},
  };
  b.SetSkipUnchanged(true);
  for (const Case& c : cases) {
    FrameStats second;
    Frame(base);
    Frame(c.next, &second);
    EXPECT_EQ(second.drawn, c.drawn) << c.name;
    if (c.drawn) EXPECT_GT(second.drawCalls, 0) << c.name;
    if (!c.drawn) EXPECT_EQ(second.drawCalls, 0) << c.name;
  }
  // The window lost its picture: the next frame is drawn whatever it holds.
  FrameStats again;
  Frame(base, &again);
  b.ForgetLastFrame();
  Frame(base, &again);
  EXPECT_TRUE(again.drawn);
  // Asked again while on, the window's picture still counts; off, every frame is drawn, and on again after that,
  // the first frame is drawn, since the frames drawn meanwhile were not remembered.
  b.SetSkipUnchanged(true);
  Frame(base, &again);
  EXPECT_FALSE(again.drawn);
  b.SetSkipUnchanged(false);
  Frame(base, &again);
  EXPECT_TRUE(again.drawn);
  b.SetSkipUnchanged(true);
  Frame(base, &again);
  EXPECT_TRUE(again.drawn);
  // The batcher is every test's: the next finds it as it began.
  b.SetSkipUnchanged(false);
}

// Planned before its end, a frame draws as one ended at once, and one that shows what the window shows is still
// not drawn; nothing is queued between the plan and the end.
TEST_F(SpriteBatching, AFramePlannedFirstEndsAsAnyOther) {
  SpriteBatcher& b = Batcher();
  const auto draw = [](SpriteBatcher& batcher) {
    batcher.SetLayer(1);
    batcher.DrawRect({0, 0, 100, 100}, {.tint = kGreen});
    batcher.SetLayer(0);
    batcher.DrawRect({50, 50, 100, 100}, {.tint = kRed});
  };
  FrameStats ended;
  const Image expected = Frame(draw, &ended);
  const auto planned = [&](FrameStats* stats) {
    b.Begin(SharedWindow().DrawableSize(), Color{0, 0, 0, 1});
    b.SetCamera(CanvasCamera());
    draw(b);
    b.Plan();
    EXPECT_THROW(b.DrawRect({0, 0, 1, 1}), InvalidOperationError) << "a draw after the plan";
    EXPECT_THROW(b.Plan(), InvalidOperationError) << "planned twice";
    *stats = b.End();
  };
  FrameStats stats;
  planned(&stats);
  EXPECT_EQ(stats.drawCalls, ended.drawCalls);
  EXPECT_EQ(stats.quads, ended.quads);
  const Image frame = SharedWindow().Capture();
  for (auto [x, y] : {std::pair{25, 25}, {75, 75}, {125, 125}}) ExpectColor(At(frame, x, y), At(expected, x, y));
  b.SetSkipUnchanged(true);
  planned(&stats);
  EXPECT_TRUE(stats.drawn);
  planned(&stats);
  EXPECT_FALSE(stats.drawn) << "the same frame again";
  b.SetSkipUnchanged(false);
}

// A frame whose draws are the last frame's, place for place, is drawn by the last frame's plan; what the plan read
// otherwise (a face showing another copy, another picture at a place, a mask among the draws) plans it again.
TEST_F(SpriteBatching, AFrameOfTheLastFramesDrawsDrawsAsPlannedAfresh) {
  auto red = Texture::FromImage(Image(2, 2, kRed));
  auto green = Texture::FromImage(Image(2, 2, kGreen));
  auto blue = Texture::FromImage(Image(2, 2, kBlue));
  auto face = Texture::Face(2, 2);
  struct Step {
    const char* what;
    std::shared_ptr<Texture> first, shown;
    bool mask;
  };
  const std::vector<Step> steps = {
      {"the first", red, red, false},
      {"the same again", red, red, false},
      {"the face showing another copy", red, green, false},
      {"the same after it", red, green, false},
      {"another picture first", blue, green, false},
      {"a mask among them", blue, green, true},
      {"the same with the mask", blue, green, true},
      {"the mask gone", blue, green, false},
  };
  auto frame = [&](SpriteBatcher& b, const Step& step) {
    face->Show(step.shown);
    b.DrawRect({0, 0, 30, 30}, {.tint = kBlue});
    b.Draw(Sprite::Of(step.first), {40, 0, 30, 30});
    if (step.mask) {
      b.BeginMask();
      b.DrawRect({80, 0, 30, 30});
      b.EndMaskShapes();
    }
    b.Draw(Sprite::Of(green), {80, 0, 60, 30});
    if (step.mask) b.EndMask();
    b.Draw(Sprite::Of(face), {150, 0, 30, 30});
  };
  std::vector<Image> fresh;
  for (const Step& step : steps) {
    // A frame of other draws before it, so that nothing of its own is taken up.
    Frame([](SpriteBatcher& b) { b.DrawRect({0, 100, 10, 10}); });
    fresh.push_back(Frame([&](SpriteBatcher& b) { frame(b, step); }));
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    Image again = Frame([&](SpriteBatcher& b) { frame(b, steps[i]); });
    for (int x = 5; x < kSize; x += 10) ExpectColor(At(again, x, 15), At(fresh[i], x, 15), steps[i].what);
  }
}

TEST_F(SpriteBatching, MisuseIsATypedError) {
  SpriteBatcher& b = Batcher();
  EXPECT_THROW(b.DrawRect({0, 0, 1, 1}), InvalidOperationError) << "outside a frame";
  b.Begin(SharedWindow().DrawableSize());
  EXPECT_THROW(b.DrawRect({0, 0, 1, 1}), InvalidOperationError) << "no camera";
  EXPECT_THROW(b.Begin(SharedWindow().DrawableSize()), InvalidOperationError) << "twice";
  b.SetCamera(CanvasCamera());
  EXPECT_THROW(b.PopClip(), InvalidOperationError);
  EXPECT_THROW(b.EndMask(), InvalidOperationError);
  b.PushClip({0, 0, 5, 5});
  EXPECT_THROW(b.End(), InvalidOperationError) << "a clip left pushed";
  EXPECT_NO_THROW(Frame([](SpriteBatcher& b) { b.DrawRect({0, 0, 1, 1}); })) << "the next frame starts clean";
}

}  // namespace
}  // namespace orbisk::engine
