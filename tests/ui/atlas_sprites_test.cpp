#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "assets/atlas/sprite_asset.h"
#include "core/frame_dispatcher.h"
#include "core/whole_file.h"
#include "engine/platform/window.h"
#include "engine/render_gl_fixture.h"
#include "support/log_capture.h"
#include "ui/theme/atlas_sprites.h"

namespace orbisk {
namespace {

// A listing of three pages: "dots" (a red picture with one green sprite of 2 x 2 in its lower right), "liar", whose
// file is smaller than the listing says, and "gone", whose file is missing.
class AtlasPages : public engine::GlTest {
 protected:
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("atlas-pages-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  FrameDispatcher dispatcher;

  void SetUp() override {
    GlTest::SetUp();
    std::filesystem::create_directories(folder);
    engine::Image dots(4, 4, engine::kRed);
    dots.Blit(engine::Image(2, 2, engine::kGreen), 2, 2);
    dots.SavePng((folder / "dots.png").string());
    engine::Image(2, 2, engine::kBlue).SavePng((folder / "liar.png").string());
    std::ofstream(folder / "atlases.json") << R"({"atlases": {
      "dots": {"texture": "dots.png", "width": 4, "height": 4,
               "sprites": [{"name": "green", "x": 2, "y": 2, "width": 2, "height": 2}]},
      "liar": {"texture": "liar.png", "width": 8, "height": 8,
               "sprites": [{"name": "blue", "x": 0, "y": 0, "width": 2, "height": 2}]},
      "gone": {"texture": "gone.png", "width": 4, "height": 4,
               "sprites": [{"name": "ghost", "x": 0, "y": 0, "width": 2, "height": 2}]}}})";
    dispatcher.BindToCurrentThread();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Pumps the dispatcher until `done` holds, for at most a few seconds of the pool's work.
  void PumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      dispatcher.PumpActionQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static engine::Color Drawn(const engine::Sprite& sprite) {
    return At(Frame([&](engine::SpriteBatcher& batcher) { batcher.Draw(sprite, {0, 0, 20, 20}); }), 10, 10);
  }
};

TEST_F(AtlasPages, APageReadInTheBackgroundDrawsNothingUntilItArrivesThenItsPixels) {
  AtlasSprites art(folder);
  art.ReadPagesInBackground(dispatcher);
  auto green = art.Find("green");
  ASSERT_TRUE(green && green->Valid()) << "the sprite is there at once, before its page is read";
  EXPECT_EQ(green->texture->Width(), 4);
  EXPECT_FLOAT_EQ(green->uv.x, 0.5f);
  EXPECT_FLOAT_EQ(green->size.x, 2);
  engine::ExpectColor(Drawn(*green), engine::kBlack, "before the page arrives");
  PumpUntil([&] { return Drawn(*green).g > 0.9f; });
  engine::ExpectColor(Drawn(*green), engine::kGreen, "once the page has arrived");
  EXPECT_EQ(art.Find("green")->texture, green->texture) << "a page is read once";
}

TEST_F(AtlasPages, APageThatIsNotTheListedSizeIsLoggedAndStaysBlank) {
  LogCapture log;
  log.ExpectErrors(1);
  AtlasSprites art(folder);
  art.ReadPagesInBackground(dispatcher);
  auto blue = art.Find("blue");
  ASSERT_TRUE(blue);
  PumpUntil([&] { return !log.Errors().empty(); });
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors().front().find("liar.png is 2 x 2, not the 8 x 8"), std::string::npos) << log.Errors().front();
  engine::ExpectColor(Drawn(*blue), engine::kBlack);
}

// A page is awaited from the first find of one of its sprites until its reading ends, in any way; a moment given
// leaves out the pages found only before it.
TEST_F(AtlasPages, APageIsAwaitedFromItsFirstSpriteUntilItsReadingEnds) {
  LogCapture log;
  log.ExpectErrors(2);
  AtlasSprites art(folder);
  art.ReadPagesInBackground(dispatcher);
  const auto start = art.Finds();
  EXPECT_FALSE(art.AwaitedSince(start));
  art.Find("green");
  const auto afterGreen = art.Finds();
  EXPECT_TRUE(art.AwaitedSince(start));
  EXPECT_FALSE(art.AwaitedSince(afterGreen)) << "the page was found on only before";
  art.Find("blue");
  art.Find("ghost");
  EXPECT_TRUE(art.AwaitedSince(afterGreen));
  PumpUntil([&] { return !art.AwaitedSince(start); });
  EXPECT_FALSE(art.AwaitedSince(start)) << "a page of the wrong size and a missing one end their reading too";
  EXPECT_EQ(log.Errors().size(), 2u);
  art.Find("green");
  EXPECT_FALSE(art.AwaitedSince(afterGreen)) << "a page that has come is not awaited again";
}

// A page whose sprites are all dropped is given back after a while of finds on other pages, and read again when one
// of its sprites is asked for; a page that a sprite holds stays, found or not.
TEST_F(AtlasPages, APageNoSpriteHoldsIsGivenBackAfterAWhileAndReadAgainWhenAsked) {
  AtlasSprites art(folder);
  const auto blue = art.Find("blue");
  ASSERT_TRUE(blue);
  const std::weak_ptr<engine::Texture> dots = art.Find("green")->texture;
  for (int i = 0; i < 300; ++i) art.Find("blue");
  EXPECT_FALSE(dots.expired()) << "dropped only a moment ago";
  for (std::uint64_t i = 0; i < AtlasSprites::kIdleFinds; ++i) art.Find("blue");
  EXPECT_TRUE(dots.expired()) << "no sprite of it held since";
  EXPECT_EQ(art.Find("blue")->texture, blue->texture) << "a held page stays";
  engine::ExpectColor(Drawn(*art.Find("green")), engine::kGreen, "read again when asked");
}

// A bundle that ships a page byte for byte draws it from the page's texture, uploaded once, whichever of the two asks
// first; a picture of other bytes has its own.
TEST_F(AtlasPages, APageThatABundleShipsTooIsUploadedOnce) {
  // A page of its own, so that no texture of the other tests' pages, still held by their frames, is found for it.
  engine::Image dots(4, 4, engine::kBlue);
  dots.Blit(engine::Image(2, 2, engine::kGreen), 2, 2);
  dots.SavePng((folder / "dots.png").string());
  const auto bytes = ReadWholeFile<std::vector<std::byte>>(folder / "dots.png");
  const auto other = ReadWholeFile<std::vector<std::byte>>(folder / "liar.png");
  ASSERT_TRUE(bytes && other);
  {
    AtlasSprites art(folder);
    art.ReadPagesInBackground(dispatcher);
    const auto start = art.Finds();
    const auto green = art.Find("green");
    PumpUntil([&] { return !art.AwaitedSince(start); });
    const assets::SpritePicture shipped("dots.png", *bytes), unlike("liar.png", *other);
    EXPECT_EQ(shipped.Texture(), green->texture) << "the page read already";
    EXPECT_NE(unlike.Texture(), green->texture);
  }

  // The page given back while the bundle holds its own upload: asked for again, it is the bundle's.
  AtlasSprites art(folder);
  const std::weak_ptr<engine::Texture> page = art.Find("green")->texture;
  for (std::uint64_t i = 0; i < 2 * AtlasSprites::kIdleFinds; ++i) art.Find("blue");
  ASSERT_TRUE(page.expired());
  const assets::SpritePicture shipped("dots.png", *bytes);
  const auto upload = shipped.Texture();
  EXPECT_EQ(art.Find("green")->texture, upload) << "the bundle's upload, not a second one";
  engine::ExpectColor(Drawn(*art.Find("green")), engine::kGreen);
  {
    // Another window does not draw this one's textures.
    engine::Window other(engine::WindowOptions{.title = "another game", .width = 8, .height = 8});
    other.MakeCurrent();
    const assets::SpritePicture there("dots.png", *bytes);
    EXPECT_NE(there.Texture(), upload);
  }
  SharedWindow().MakeCurrent();
}

TEST_F(AtlasPages, WithoutTheBackgroundAPageIsReadWhenAsked) {
  AtlasSprites art(folder);
  engine::ExpectColor(Drawn(*art.Find("green")), engine::kGreen);
}

}  // namespace
}  // namespace orbisk
