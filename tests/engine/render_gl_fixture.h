// One offscreen window and batcher for every drawing test of the process, with helpers that draw a frame on a canvas
// camera of one unit a pixel and read it back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/sprite_batcher.h"

namespace orbisk::engine {

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 200;

  // Another test's window may have made its own context current since: the batcher's objects live in this one.
  void SetUp() override {
    Batcher();
    SharedWindow().MakeCurrent();
  }

  // Kept to the end of the process on purpose: closing the last GL window unloads the driver, after which the leak
  // checker can no longer name (and so suppress) what the driver keeps at exit.
  static Window& SharedWindow() {
    static Window* window = new Window(WindowOptions{.title = "tests", .width = kSize, .height = kSize});
    return *window;
  }
  static SpriteBatcher& Batcher() {
    SharedWindow();
    static SpriteBatcher* batcher = new SpriteBatcher;
    return *batcher;
  }
  static Camera CanvasCamera() {
    Vector2 size{static_cast<float>(kSize), static_cast<float>(kSize)};
    return Camera::Canvas(size, size);
  }
  // Draws one frame on black and reads it back.
  static Image Frame(const std::function<void(SpriteBatcher&)>& draw, FrameStats* stats = nullptr) {
    SpriteBatcher& batcher = Batcher();
    batcher.Begin(SharedWindow().DrawableSize(), Color{0, 0, 0, 1});
    batcher.SetCamera(CanvasCamera());
    draw(batcher);
    FrameStats done = batcher.End();
    if (stats) *stats = done;
    return SharedWindow().Capture();
  }
  // The colour at (x, y) counted from the lower left, as the canvas camera places things.
  static Color At(const Image& image, int x, int y) { return image.ColorAt(x, image.Height() - 1 - y); }
};

// Colours compare to within what 8-bit channels and blending round to.
inline void ExpectColor(Color actual, Color expected, const char* where = "") {
  constexpr float kTolerance = 0.02f;
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

inline constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

}  // namespace orbisk::engine
