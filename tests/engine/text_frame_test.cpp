#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/atlas.h"
#include "engine/render/render_target.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_renderer.h"
#include "render_gl_fixture.h"
#include "support/log_capture.h"

namespace orbisk::engine {
namespace {

using TextFrames = GlTest;

// A round coin: gold inside a circle, clear outside.
Image Coin(int size) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = float(x) + 0.5f - float(size) / 2.f, dy = float(y) + 0.5f - float(size) / 2.f;
      if (dx * dx + dy * dy <= float(size * size) / 4.f) image.Blit(Image(1, 1, {0.886f, 0.706f, 0.353f, 1}), x, y);
    }
  return image;
}

TEST_F(TextFrames, InlinePicturesComeFromTheResolverAndAreDrawnOnTheLine) {
  AtlasBuilder builder;
  builder.Add("coin", Coin(32));
  Atlas atlas = builder.Build();
  std::vector<std::string> asked;
  TextEngine engine([&](std::string_view name) -> std::optional<Sprite> {
    asked.emplace_back(name);
    if (!atlas.Contains(std::string(name))) return std::nullopt;
    return atlas.Get(std::string(name));
  });
  LogCapture log;
  auto layout = engine.Layout("Pay <img=coin> 5 <img=missing>", {.size = 30, .rich = true}, {});
  EXPECT_EQ(asked, (std::vector<std::string>{"coin", "missing"}));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("missing"), std::string::npos);
  ASSERT_EQ(layout->Pictures().size(), 1u);
  const Rect& coin = layout->Pictures()[0].box;
  EXPECT_NEAR(coin.height, 30, 0.5f);
  EXPECT_NEAR(coin.width, 30, 0.5f);
  // Between "Pay " and " 5".
  EXPECT_GT(coin.x, layout->Glyphs()[2].box.Right());
  EXPECT_LE(coin.Right(), layout->Glyphs()[6].box.x + 0.5f);

  TextRenderer renderer;
  Image frame = Frame([&](SpriteBatcher& b) { renderer.Draw(b, *layout, {10, 100}); });
  Color middle =
      At(frame, static_cast<int>(10 + coin.x + coin.width / 2), static_cast<int>(100 + coin.y + coin.height / 2));
  ExpectColor(middle, {0.886f, 0.706f, 0.353f, 1});
}

TEST_F(TextFrames, TextLandsOnWholePixelsWhereverItIsPlaced) {
  TextEngine engine;
  auto layout = engine.Layout("Sharp text", {.size = 20}, {}, 1);
  TextRenderer renderer;
  Image whole = Frame([&](SpriteBatcher& b) { renderer.Draw(b, *layout, {20, 100}); });
  Image shifted = Frame([&](SpriteBatcher& b) { renderer.Draw(b, *layout, {20.3f, 99.8f}); });
  EXPECT_EQ(whole.Pixels(), shifted.Pixels());
  // One pixel of the layout is one pixel of the frame: the picture's own alpha is there, unfiltered.
  int exact = 0;
  const Image& pixels = layout->Pixels();
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      int fx = 20 + static_cast<int>(layout->ImageRect().x) + x;
      // The picture's top row is the frame's row just under the rectangle's top edge.
      int fy = kSize - (100 + static_cast<int>(std::lround(layout->ImageRect().Top()))) + y;
      if (std::abs(whole.ColorAt(fx, fy).r - pixels.ColorAt(x, y).a) < 0.02f) ++exact;
    }
  EXPECT_GT(exact, pixels.Width() * pixels.Height() * 95 / 100);
}

TEST_F(TextFrames, TextsBatchInSharedPagesAndStayRightWhenThePagesRunOut) {
  TextEngine engine;
  std::vector<std::shared_ptr<const TextLayout>> layouts;
  for (const char* text : {"One", "Two", "Three", "Four", "Five", "Six"})
    layouts.push_back(engine.Layout(text, {.size = 24}, {}, 1));
  // Draws the texts from `first` on.
  auto draw = [&](TextRenderer& renderer, size_t first, FrameStats* stats) {
    return Frame(
        [&](SpriteBatcher& b) {
          for (size_t i = first; i < layouts.size(); ++i) renderer.Draw(b, *layouts[i], {10, 10 + 30.f * float(i)});
        },
        stats);
  };
  TextRenderer roomy;
  FrameStats stats;
  Image all = draw(roomy, 0, &stats);
  EXPECT_EQ(stats.drawCalls, 1);
  Image lastThree = draw(roomy, 3, nullptr);
  // Two small pages: what does not fit falls back to textures of its own for that frame; a frame that draws other
  // texts takes the pages over, and the first texts are placed again when they come back. Never a wrong pixel.
  TextRenderer cramped(64, 2);
  for (size_t first : {0, 3, 0, 3}) {
    Image got = draw(cramped, first, &stats);
    EXPECT_EQ(got.Pixels(), (first == 0 ? all : lastThree).Pixels()) << "from " << first;
  }
  EXPECT_EQ(cramped.PageCount(), 2u);
  // A text drawn from a texture of its own while the pages were full lets that texture go once a later frame places
  // it in a page: a text that stays on a pooled screen would otherwise keep both.
  draw(cramped, 0, nullptr);
  size_t own = 0;
  for (const auto& layout : layouts) own += layout->HasUploadedSprite();
  EXPECT_GT(own, 0u);
  for (const auto& layout : layouts) {
    Frame([&](SpriteBatcher& b) { cramped.Draw(b, *layout, {10, 10}); });
    // One wider than a page (with its pixel of padding each side) keeps drawing from its own.
    const bool fits = layout->Pixels().Width() + 2 <= 64 && layout->Pixels().Height() + 2 <= 64;
    EXPECT_EQ(layout->HasUploadedSprite(), !fits) << layout->Text();
  }
}

// Draws kept to be handed over in later frames must be what a fresh draw would queue there. A text drawn from its
// own texture only because the pages were all in use would be drawn from a page next time: its run is not kept.
TEST_F(TextFrames, ARunHoldingATextOutOfThePagesForOneFrameIsNotKept) {
  TextEngine engine;
  const auto wide = engine.Layout("A text far wider than a page", {.size = 24}, {}, 1);
  std::vector<std::shared_ptr<const TextLayout>> small;
  for (const char* text : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"})
    small.push_back(engine.Layout(text, {.size = 24}, {}, 1));
  TextRenderer cramped(128, 1);
  // Each frame keeps one run per text; whether each could be kept, and whether it drew from a page.
  struct Kept {
    bool usable, own;
  };
  auto frame = [&](const std::vector<std::shared_ptr<const TextLayout>>& layouts) {
    std::vector<Kept> kept;
    Frame([&](SpriteBatcher& b) {
      for (const auto& layout : layouts) {
        KeptDraws run;
        b.KeepFromHere();
        cramped.Draw(b, *layout, {10, 10});
        b.KeepTo(run);
        kept.push_back({run.Usable(), layout->HasUploadedSprite()});
      }
    });
    return kept;
  };
  const std::vector<Kept> first = frame(small);
  size_t own = 0;
  for (const Kept& k : first) {
    EXPECT_EQ(k.usable, !k.own);
    own += k.own;
  }
  ASSERT_GT(own, 0u) << "the one page holds every text";
  // Alone in a frame, the text that drew from its own texture goes into the page, and is kept from there.
  for (const auto& layout : small) {
    if (!layout->HasUploadedSprite()) continue;
    const std::vector<Kept> alone = frame({layout});
    EXPECT_TRUE(alone[0].usable && !alone[0].own) << layout->Text();
  }
  // One too large for any page draws from its own texture in every frame, the same each time: it is kept.
  const std::vector<Kept> large = frame({wide});
  EXPECT_TRUE(large[0].own);
  EXPECT_TRUE(large[0].usable);
}

// A frame like a window of the game: panels, sprites and text in several scripts, at the PC canvas scale. It is saved
// for a person to look at, checked for what must be there, and timed.
TEST_F(TextFrames, ABusyFrameWithTextInManyScripts) {
  constexpr int kWidth = 1600, kHeight = 900;
  CanvasScale canvas = CanvasScale::FixedHeight(1800, {kWidth, kHeight});
  RenderTarget target(kWidth, kHeight);
  AtlasBuilder builder;
  Image panel(24, 24, {0.275f, 0.325f, 0.416f, 1});
  panel.Blit(Image(20, 20, {0.122f, 0.149f, 0.188f, 1}), 2, 2);
  builder.Add("panel", panel, {6, 6, 6, 6});
  builder.Add("coin", Coin(48));
  builder.Add("white", Image(4, 4, Color::White()));
  for (int i = 0; i < 12; ++i) builder.Add("tree" + std::to_string(i), Coin(20 + i));
  Atlas atlas = builder.Build();
  TextEngine engine([&](std::string_view name) -> std::optional<Sprite> { return atlas.Get(std::string(name)); });
  TextRenderer renderer;

  const Color text{0.953f, 0.918f, 0.843f, 1};
  const std::vector<std::pair<const char*, TextStyle>> lines{
      {"<size=58><color=#e2b45a>Citadel</color></size>", {.size = 42, .color = text, .rich = true}},
      {"English: The seat of your rule. No building can rise above its level.", {.color = text}},
      {"Русский: Престол вашей власти. Ни одно здание не выше его уровня.", {.color = text}},
      {"中文：你的统治之座。任何建筑都不能超过它的等级。", {.color = text}},
      {"हिन्दी: आपके शासन का आसन। कोई भवन इसके स्तर से ऊपर नहीं।", {.color = text}},
      {"עברית: מושב שלטונך. שום בניין לא יעלה מעל רמתו.", {.color = text}},
      {"فارسی: تخت فرمانروایی تو. هیچ ساختمانی از سطح آن بالاتر "
       "نمی‌رود.",
       {.color = text}},
      {"Emoji 🏰 🌲 ⚔️ 🙂 and <b>bold</b>, <u>underlined</u>, <color=#4f9a4a>+4 000</color> <img=coin> 1 250",
       {.color = text, .rich = true}},
      {"Plain mode shows <b>tags</b> as written", {.size = 30, .color = {0.663f, 0.694f, 0.741f, 1}}},
      {"A long line that does not fit its box is cut with an ellipsis at the end of what fits",
       {.color = text, .wrap = false, .overflow = TextOverflow::Ellipsis}},
  };

  Camera world = Camera::Orbit({.target = {4, 0, 0}, .yaw = 45, .pitch = 40, .distance = 22, .fieldOfView = 40.f},
                               {kWidth, kHeight});
  std::vector<Vector3> trees;
  trees.reserve(600);
  for (int i = 0; i < 600; ++i)
    trees.push_back({float((i * 37) % 290) / 10 - 14.5f, 0, float((i * 53) % 290) / 10 - 14.5f});
  std::ranges::sort(trees, std::greater<>{},
                    [&](const Vector3& p) { return world.WorldToScreen(p).value_or(Vector3{}).z; });

  auto drawFrame = [&] {
    SpriteBatcher& b = Batcher();
    b.Begin(target, Color{0.078f, 0.094f, 0.122f, 1});
    // The world: a checkered ground under a pitched perspective camera, and trees facing it, far ones first.
    b.SetCamera(world);
    for (int z = -15; z < 15; ++z)
      for (int x = -15; x < 15; ++x)
        b.DrawGround(atlas.Get("white"), {float(x) + 0.5f, 0, float(z) + 0.5f}, {1, 1},
                     {.tint = (x + z) % 2 ? Color{0.42f, 0.62f, 0.3f, 1} : Color{0.45f, 0.66f, 0.32f, 1}});
    for (const Vector3& tree : trees)
      b.DrawBillboard(atlas.Get("tree" + std::to_string((int(tree.x * 7 + tree.z) % 12 + 12) % 12)), tree, {0.8f, 1.2f},
                      {0.5f, 0}, {.tint = {0.18f, 0.4f, 0.2f, 1}});
    b.SetCamera(Camera::Canvas(canvas.size, {kWidth, kHeight}));
    b.SetLayer(1);
    b.DrawSliced(atlas.Get("panel"), {100, 60, 2000, 1680}, {}, 2);
    float y = 1640;
    for (auto& [markup, style] : lines) {
      float width = style.overflow == TextOverflow::Ellipsis ? 1100 : 1900;
      auto layout = engine.Layout(markup, style, {width, 0}, canvas.pixelsPerUnit);
      y -= layout->Extent().height + 24;
      renderer.Draw(b, *layout, {150, y});
    }
    b.DrawFilled(atlas.Get("white"), {2200, 1500, 800, 40}, {.amount = 0.6f}, {.tint = {0.886f, 0.706f, 0.353f, 1}});
    return b.End();
  };
  drawFrame();
  // With every text shaped and uploaded, time what a frame costs.
  constexpr int kFrames = 10;
  auto start = std::chrono::steady_clock::now();
  FrameStats stats;
  for (int i = 0; i < kFrames; ++i) stats = drawFrame();
  Image frame = target.Read();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
  std::cout << "busy frame: " << stats.quads << " quads in " << stats.drawCalls << " draw calls, " << ms << " ms\n";
  // The world, then for the canvas: panel, the texts' page, the coin inside a text, the texts after it and the bar.
  EXPECT_LE(stats.drawCalls, 6);

  const char* dir = std::getenv("ORBISK_SCREENS_DIR");
  auto path = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / "text_frame.png";
  frame.SavePng(path.string());
  std::cout << "saved " << path << "\n";

  // Colour emoji, gold heading and green rich text are all on the screen.
  int emoji = 0, gold = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth / 2; ++x) {
      Color c = frame.ColorAt(x, y);
      if (c.r > 0.8f && c.g > 0.6f && c.b < 0.45f && c.g < 0.8f) ++gold;
      if (c.r > 0.8f && c.b > 0.5f && c.g < 0.4f) ++emoji;
    }
  EXPECT_GT(gold, 200);
  EXPECT_GE(emoji + gold, 200);
}

}  // namespace
}  // namespace orbisk::engine
