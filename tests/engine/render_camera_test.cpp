/*
 * Checks that projecting world points to the screen, casting screen points back onto the ground
 * plane y = 0, and picking drawn sprites agree with one another. The plain camera tests only
 * compare numbers. The picking tests draw a frame through the batcher shared by the process, end
 * it, and then ask which id lies at a point; one also reads the pixels back, which holds picture
 * and picks to the same geometry. Screen points count from the lower left.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "render_gl_fixture.h"

namespace orbisk::engine {
namespace {

void ExpectNear(Vector2 a, Vector2 b, float tolerance, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

// An empty `fieldOfView` gives an orthographic view. The target off the origin and the yaw keep a
// swapped axis or sign from going unnoticed.
OrbitView Pitched(std::optional<float> fieldOfView) {
  return {.target = {10, 0, -4}, .yaw = 30, .pitch = 50, .distance = 25, .fieldOfView = fieldOfView, .orthoHeight = 12};
}

TEST(Camera, ScreenToGroundToScreenRoundTrips) {
  for (std::optional<float> fov : {std::optional<float>{40.f}, std::optional<float>{}}) {
    Camera camera = Camera::Orbit(Pitched(fov), {800, 600});
    // The target is at the centre of the screen.
    auto centre = camera.WorldToScreen({10, 0, -4});
    ASSERT_TRUE(centre);
    ExpectNear({centre->x, centre->y}, {400, 300}, 0.01f, "target at the centre");
    for (Vector2 screen : {Vector2{400, 300}, Vector2{10, 10}, Vector2{790, 20}, Vector2{123, 456}}) {
      auto ground = camera.ScreenToGround(screen);
      ASSERT_TRUE(ground) << screen.x << "," << screen.y;
      EXPECT_NEAR(ground->y, 0, 1e-3f);
      auto back = camera.WorldToScreen(*ground);
      ASSERT_TRUE(back);
      ExpectNear({back->x, back->y}, screen, 0.05f, fov ? "perspective" : "orthographic");
    }
  }
}

TEST(Camera, PerspectiveShrinksTheFarGroundAndRaysAboveTheHorizonMissIt) {
  Camera camera = Camera::Orbit({.pitch = 20, .distance = 30, .fieldOfView = 60.f}, {800, 600});
  // Looking shallowly, the top of the screen is sky.
  EXPECT_FALSE(camera.ScreenToGround({400, 599}));
  // The eye stands at about z = 28 (30 * cos 20) and looks towards negative z, so z = 5 is the
  // near pair, z = -5 the far one, and z = 100 below has no place on the screen.
  auto nearLeft = camera.WorldToScreen({-1, 0, 5}), nearRight = camera.WorldToScreen({1, 0, 5});
  auto farLeft = camera.WorldToScreen({-1, 0, -5}), farRight = camera.WorldToScreen({1, 0, -5});
  ASSERT_TRUE(nearLeft && nearRight && farLeft && farRight);
  EXPECT_GT(nearRight->x - nearLeft->x, farRight->x - farLeft->x);
  EXPECT_LT(nearLeft->y, farLeft->y) << "nearer ground is lower on the screen";
  EXPECT_FALSE(camera.WorldToScreen({0, 0, 100})) << "behind the eye";
}

TEST(Camera, CanvasKeepsOneSideFixedAndFollowsTheWindowsShape) {
  // The fixed side sets the scale and the other side follows from it: 2340 * 1300 / 1080 is about
  // 2816.7 units here, and 2560 / (1440 / 1800) is 3200 below.
  CanvasScale phone = CanvasScale::FixedWidth(1300, {1080, 2340});
  EXPECT_FLOAT_EQ(phone.size.x, 1300);
  EXPECT_NEAR(phone.size.y, 2816.7f, 0.1f);
  EXPECT_NEAR(phone.pixelsPerUnit, 1080.f / 1300, 1e-6f);
  CanvasScale pc = CanvasScale::FixedHeight(1800, {2560, 1440});
  EXPECT_FLOAT_EQ(pc.size.y, 1800);
  EXPECT_NEAR(pc.size.x, 3200, 0.01f);
  EXPECT_FLOAT_EQ(pc.pixelsPerUnit, 0.8f);
}

using Picking = GlTest;

TEST_F(Picking, GroundQuadsAndBillboardsArePickedThroughThePerspectiveCamera) {
  Camera camera = Camera::Orbit({.pitch = 40, .distance = 12, .fieldOfView = 50.f}, {200, 200});
  AtlasBuilder builder;
  builder.Add("tile", Image(4, 4, Color::White()));
  Atlas atlas = builder.Build();
  const Sprite& tile = atlas.Get("tile");
  SpriteBatcher& b = Batcher();
  b.Begin(SharedWindow().DrawableSize(), kBlack);
  b.SetCamera(camera);
  b.DrawGround(tile, {-1.5f, 0, 0}, {2, 2}, {.tint = kRed, .pickId = 1});
  // Ground quads are centred on their position: the red one spans x from -2.5 to -0.5, this one
  // from -1 to 1. The later draw wins the strip they share, which the case at x = -0.7 checks.
  b.DrawGround(tile, {0, 0, 0}, {2, 2}, {.tint = kGreen, .pickId = 2});
  // The pivot puts the middle of the bottom edge at the position, so one unit along the camera's
  // up is half the height of 2.
  b.DrawBillboard(tile, {2, 0, 2}, {1, 2}, {0.5f, 0}, {.tint = kBlue, .pickId = 3});
  b.End();
  Image frame = SharedWindow().Capture();

  struct Case {
    Vector3 world;
    std::optional<uint32_t> id;
    Color color;
  };
  for (const Case& c : {Case{{-2, 0, 0}, 1, kRed}, Case{{-0.7f, 0, 0.3f}, 2, kGreen}, Case{{0.5f, 0, -0.5f}, 2, kGreen},
                        Case{Vector3{2, 0, 2} + camera.Up(), 3, kBlue}, Case{{0, 0, -5}, std::nullopt, kBlack}}) {
    auto screen = camera.WorldToScreen(c.world);
    ASSERT_TRUE(screen);
    Vector2 point{screen->x, screen->y};
    EXPECT_EQ(b.PickAt(point), c.id) << c.world.x << "," << c.world.z;
    ExpectColor(At(frame, static_cast<int>(point.x), static_cast<int>(point.y)), c.color);
    // And back: the screen point finds the same spot of the ground.
    if (c.world.y == 0) {
      auto ground = camera.ScreenToGround(point);
      ASSERT_TRUE(ground);
      EXPECT_NEAR(ground->x, c.world.x, 1e-3f);
      EXPECT_NEAR(ground->z, c.world.z, 1e-3f);
    }
  }
}

TEST_F(Picking, TheTopmostByLayerWinsAndClipsHideFromPicking) {
  Frame([](SpriteBatcher& b) {
    // Drawn first, yet it wins at (75, 75), where both rectangles lie: the layer counts before the
    // order of drawing.
    b.SetLayer(1);
    b.DrawRect({0, 0, 100, 100}, {.pickId = 1});
    b.SetLayer(0);
    b.DrawRect({50, 50, 100, 100}, {.pickId = 2});
    b.PushClip({150, 0, 50, 50});
    b.DrawRect({100, 0, 100, 100}, {.pickId = 3});
    b.PopClip();
  });
  SpriteBatcher& b = Batcher();
  EXPECT_EQ(b.PickAt({75, 75}), 1u);
  EXPECT_EQ(b.PickAt({120, 120}), 2u);
  EXPECT_EQ(b.PickAt({175, 25}), 3u);
  EXPECT_EQ(b.PickAt({125, 25}), std::nullopt) << "clipped away";
}

TEST_F(Picking, AnInvertedMaskLetsPicksThroughItsHoleOnly) {
  // An overlay that takes every pointer but where the hole shows what is beneath.
  Frame([](SpriteBatcher& b) {
    b.DrawRect({80, 80, 40, 40}, {.pickId = 1});
    b.BeginMask(true);
    // The hole runs from 70 to 130 on both axes, wider than the rectangle beneath (80 to 120), so
    // (75, 75) is in the hole but on nothing.
    b.DrawRect({70, 70, 60, 60});
    b.EndMaskShapes();
    b.DrawRect({0, 0, 200, 200}, {.tint = {0, 0, 0, 0.5f}, .pickId = 2});
    b.EndMask();
  });
  SpriteBatcher& b = Batcher();
  EXPECT_EQ(b.PickAt({100, 100}), 1u);
  EXPECT_EQ(b.PickAt({75, 75}), std::nullopt) << "in the hole, over nothing";
  EXPECT_EQ(b.PickAt({20, 20}), 2u);
  EXPECT_EQ(b.PickAt({150, 100}), 2u);
}

}  // namespace
}  // namespace orbisk::engine
