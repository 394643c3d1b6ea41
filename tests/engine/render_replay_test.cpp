#include <gtest/gtest.h>

#include <memory>

#include "core/errors.h"
#include "engine/platform/window.h"
#include "engine/render/gl_recorder.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_batcher.h"
#include "render_gl_fixture.h"

namespace orbisk::engine {
namespace {

class GlReplaying : public GlTest {
 protected:
  void TearDown() override {
    GlRecorder::Unwatch();
    SharedWindow().MakeCurrent();
  }
};

Image Checks(int side, Color a, Color b) {
  Image image(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) image.Blit(Image(1, 1, (x + y) % 2 == 0 ? a : b), x, y);
  return image;
}

// A frame of the kinds of work a game's frame does: a page written, a texture made, a render target drawn into and
// drawn, several textures in one batch, a mask, additive blending, and a texture made before it let go in it. It
// is replayed twice on a context of its own, each time reading back the very pixels the frame drew.
TEST_F(GlReplaying, AFrameReplayedOnABareContextDrawsTheSamePixels) {
  GlRecorder::Watch();
  Window& window = SharedWindow();
  SpriteBatcher batcher;
  auto page = Texture::FromImage(Checks(8, kRed, kGreen));
  auto stripes = Texture::FromImage(Checks(4, kBlue, Color{1, 1, 1, 0.5f}), TextureFilter::Nearest);
  auto dropped = Texture::FromImage(Image(4, 4, kBlue));
  RenderTarget target(32, 32);
  const auto draw = [&](const std::shared_ptr<Texture>& fresh) {
    batcher.Begin(target, Color{1, 1, 0, 1});
    batcher.SetCamera(Camera::Canvas({32, 32}, {32, 32}));
    batcher.Draw(Sprite::Of(stripes), {8, 8, 16, 16});
    batcher.End();
    batcher.Begin(window.DrawableSize(), kBlack);
    batcher.SetCamera(CanvasCamera());
    batcher.Draw(Sprite::Of(page), {0, 0, 100, 100});
    batcher.Draw(Sprite::Of(stripes), {50, 50, 100, 60}, {.tint = Color{1, 1, 1, 0.7f}});
    batcher.Draw(target.AsSprite(), {120, 10, 64, 64});
    if (fresh) batcher.Draw(Sprite::Of(fresh), {10, 120, 30, 30});
    batcher.BeginMask();
    batcher.DrawRect({100, 100, 60, 60});
    batcher.EndMaskShapes();
    batcher.Draw(Sprite::Of(dropped), {80, 80, 120, 120});
    batcher.EndMask();
    batcher.DrawRect({0, 180, 200, 20}, {.tint = Color{0.3f, 0.2f, 0.1f, 1}, .blend = BlendMode::Additive});
    batcher.End();
  };
  // One frame before, so that the recorded one waits on the last as the game's frames do.
  draw(nullptr);
  GlRecorder::Start();
  page->Update(Image(2, 2, kBlue), 2, 2);
  auto fresh = Texture::FromImage(Image(2, 2, kGreen));
  draw(fresh);
  dropped.reset();
  GlFrame frame = GlRecorder::Stop();
  const Image drawn = window.Capture();
  ASSERT_EQ(frame.problem, "");
  EXPECT_GE(frame.DrawCalls(), 2);
  ExpectColor(At(drawn, 130, 130), kBlue, "inside the mask");
  ExpectColor(At(drawn, 124, 14), Color{1, 1, 0, 1}, "the render target's clear");
  ExpectColor(At(drawn, 20, 130), kGreen, "the texture made in the frame");

  {
    Window bare(WindowOptions{.title = "replay", .width = kSize, .height = kSize});
    GlReplay replay(frame);
    for (int round = 0; round < 2; ++round) {
      if (round > 0) replay.Prepare();
      replay.Play();
      EXPECT_EQ(bare.Capture().Pixels(), drawn.Pixels()) << "replay " << round;
    }
  }
}

// The recorder cannot know the size of a texture made before it watched: such a frame says why it cannot be
// replayed rather than replay something else.
TEST_F(GlReplaying, AFrameThatUsesATextureMadeBeforeWatchingSaysItCannotBeReplayed) {
  auto early = Texture::FromImage(Image(4, 4, kRed));
  GlRecorder::Watch();
  GlRecorder::Start();
  Frame([&](SpriteBatcher& batcher) { batcher.Draw(Sprite::Of(early), {0, 0, 50, 50}); });
  const GlFrame frame = GlRecorder::Stop();
  EXPECT_NE(frame.problem.find("before the recorder watched"), std::string::npos) << frame.problem;
  EXPECT_THROW(GlReplay{frame}, InvalidOperationError);
}

TEST_F(GlReplaying, RecordsOnlyWhileWatchingAndOneFrameAtATime) {
  EXPECT_THROW(GlRecorder::Start(), InvalidOperationError);
  GlRecorder::Watch();
  EXPECT_THROW(GlRecorder::Stop(), InvalidOperationError);
  GlRecorder::Start();
  EXPECT_THROW(GlRecorder::Start(), InvalidOperationError);
  GlRecorder::Stop();
}

}  // namespace
}  // namespace orbisk::engine
