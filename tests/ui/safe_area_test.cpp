// The safe area and the pieces that fit the interface into it; the scene set-up pieces; the full-screen button.
#include <gtest/gtest.h>

#include "core/enum_names.h"
#include "engine/motion/particle_emitter.h"
#include "engine/platform/display.h"
#include "engine/platform/window.h"
#include "engine/render_gl_fixture.h"
#include "engine/ui/button.h"
#include "ui/fades/pc_full_screen_button.h"
#include "ui/fades/safe_area_helper.h"
#include "ui/fades/scene_setup.h"
#include "ui/fades/ui_safe_area.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {
namespace {

using engine::Display;
using engine::Handle;
using engine::SceneObject;

// A phone of 1000 × 2000 pixels with a notch of 100 at the top and a bar of 50 at the bottom.
struct SafeArea : UiTest {
  // Size and platform belong to the stage's device, while the insets go to Display through a
  // static call that names no stage.
  SafeArea() {
    auto device = stage.Device();
    device.screenWidth = 1000;
    device.screenHeight = 2000;
    device.platform = engine::Platform::Ios;
    stage.SetDevice(device);
    Display::SetInsets({.left = 0, .bottom = 50, .right = 0, .top = 100});
  }
  // The insets outlive the fixture, so they are put back to none here; left in place, they would
  // cut the screen of the next test in the same process.
  ~SafeArea() override { Display::SetInsets({}); }

  // Changes a copy of the current device and hands it back, so the size of 1000 × 2000 stays as it
  // was.
  void SetPlatform(engine::Platform platform) {
    auto device = stage.Device();
    device.platform = platform;
    stage.SetDevice(device);
  }

  // A member initialiser runs before the constructor's body, so the canvas is created while the
  // stage still has the device UiTest left it.
  Handle<SceneObject> canvas = SceneObject::CreateRect("Canvas");
};

TEST_F(SafeArea, InsetsCutTheScreenAndNeverGoNegative) {
  struct Case {
    Edges insets;
    Vector2 screen;
    Rect expected;
  };
  // In the second row the width is 1000 - 40 - 60 = 900 and the height 2000 - 50 - 100 = 1850.
  // Negative insets count as 0. In the fourth row 100 - 70 - 70 = -40 becomes a width of 0 while x
  // stays 70; on a screen of no size even the origin falls back to 0.
  const Case cases[] = {
      {{}, {800, 600}, {0, 0, 800, 600}},
      {{.left = 40, .bottom = 50, .right = 60, .top = 100}, {1000, 2000}, {40, 50, 900, 1850}},
      {{.left = -10, .bottom = -5, .right = 0, .top = 0}, {100, 100}, {0, 0, 100, 100}},
      {{.left = 70, .bottom = 0, .right = 70, .top = 0}, {100, 100}, {70, 0, 0, 100}},
      {{.left = 10, .bottom = 10, .right = 10, .top = 10}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Display::SetInsets(c.insets);
    Rect got = Display::SafeArea(c.screen);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
  }
}

TEST_F(SafeArea, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
  auto anchors = SafeAreaHelper::GetSafeAnchors();
  EXPECT_FLOAT_EQ(anchors.min.x, 0);
  // The bar gives 50 / 2000 = 0.025, and the notch leaves (2000 - 100) / 2000 = 0.95 as the upper
  // edge.
  EXPECT_FLOAT_EQ(anchors.min.y, 0.025f);
  EXPECT_FLOAT_EQ(anchors.max.x, 1);
  EXPECT_FLOAT_EQ(anchors.max.y, 0.95f);
  // A screen not measured yet has no fractions to give: the whole of it.
  auto whole = SafeAreaHelper::ToAnchors({0, 0, 0, 0}, {0, 0});
  EXPECT_EQ(whole.min.x, 0);
  EXPECT_EQ(whole.max.y, 1);
}

TEST_F(SafeArea, APanelFitsIntoTheSafeAreaOnlyWhereTheScreenHasCutOuts) {
  for (auto platform : {engine::Platform::Ios, engine::Platform::Android, engine::Platform::Linux}) {
    SetPlatform(platform);
    auto holder = SceneObject::CreateRect("holder", canvas);
    // The panel is put together under an inactive holder, so UISafeArea starts when the holder is
    // switched on and the hierarchy is complete.
    holder->SetActive(false);
    auto panel = SceneObject::CreateRect("panel", holder);
    panel->AddComponent<UISafeArea>();
    holder->SetActive(true);
    // The insets stay set on all three platforms. 0.5 is the anchor the panel was created with, so
    // finding it again shows the panel was left alone.
    bool fitted = platform == engine::Platform::Ios;
    EXPECT_FLOAT_EQ(panel->Transform().AnchorMin().y, fitted ? 0.025f : 0.5f) << EnumName(platform);
    EXPECT_FLOAT_EQ(panel->Transform().AnchorMax().y, fitted ? 0.95f : 0.5f) << EnumName(platform);
  }
}

TEST_F(SafeArea, DeadZonesCoverTheStripsOrGoAway) {
  auto make = [&] {
    auto holder = SceneObject::CreateRect("holder", canvas);
    holder->SetActive(false);
    auto view = SceneObject::CreateRect("deadZones", holder);
    auto top = SceneObject::CreateRect("top", view), bot = SceneObject::CreateRect("bot", view);
    // Both strips start hidden, so an active top strip later proves that the view switched it on.
    top->SetActive(false);
    bot->SetActive(false);
    auto zones = view->AddComponent<UIDeadZoneView>();
    zones->top = top;
    zones->bot = bot;
    holder->SetActive(true);
    return std::tuple{view, top, bot};
  };
  auto [view, top, bot] = make();
  EXPECT_TRUE(view->ActiveSelf());
  EXPECT_TRUE(top->ActiveSelf());
  // The upper strip takes what lies above the safe area, 0.95 to 1, and the lower one what lies
  // below it, 0 to 0.025.
  EXPECT_FLOAT_EQ(top->Transform().AnchorMin().y, 0.95f);
  EXPECT_FLOAT_EQ(top->Transform().AnchorMax().y, 1);
  EXPECT_FLOAT_EQ(bot->Transform().AnchorMin().y, 0);
  EXPECT_FLOAT_EQ(bot->Transform().AnchorMax().y, 0.025f);
  EXPECT_FLOAT_EQ(bot->Transform().AnchorMax().x, 1);

  SetPlatform(engine::Platform::Android);
  auto [elsewhere, top2, bot2] = make();
  EXPECT_FALSE(elsewhere->ActiveSelf());
  // Off iOS the view hides itself as a whole and does not lay out its strips.
  EXPECT_FLOAT_EQ(top2->Transform().AnchorMin().y, 0.5f);
}

TEST_F(SafeArea, ParticlesPlayWhileEnabledAndTheLoginLogoHides) {
  auto splash = SceneObject::Create("splash");
  auto particles = splash->AddComponent<engine::ParticleEmitter>();
  // Stopped beforehand, so that emission seen after the activation must come from ParticleStarter.
  particles->Stop(true);
  splash->SetActive(false);
  splash->AddComponent<ParticleStarter>();
  splash->SetActive(true);
  EXPECT_TRUE(particles->IsEmitting());
  splash->SetActive(false);
  EXPECT_FALSE(particles->IsEmitting());

  auto logo = SceneObject::CreateRect("logo", canvas);
  auto scene = SceneObject::Create("login");
  scene->SetActive(false);
  // The logo is assigned while the scene object is inactive, so the loader has it by the time it
  // starts.
  scene->AddComponent<SceneLoginLogoLoader>()->logoImage = logo;
  scene->SetActive(true);
  EXPECT_FALSE(logo->ActiveSelf());
}

// The tests' shared window, kept open to the end of the process: closing the last GL window unloads the driver.
struct TestWindow : engine::GlTest {
  static engine::Window& Get() { return SharedWindow(); }
  // gtest leaves TestBody pure virtual. The body is empty because the type serves just to reach
  // SharedWindow from outside a GlTest.
  void TestBody() override {}
};

// A window of the test's own, opened after the shared one and any that other tests of the program keep open: the
// newest window answers the display's switches.
engine::Window OwnWindow(const char* title) {
  // The result is dropped: the call matters for opening the shared window, if it is not open yet,
  // before the one below.
  TestWindow::Get();
  return engine::Window(engine::WindowOptions{.title = title, .width = 64, .height = 64});
}

TEST_F(SafeArea, TheFullScreenButtonSwitchesTheOpenWindowBothWays) {
  engine::Window window = OwnWindow("full screen");
  ASSERT_TRUE(Display::CanSwitchFullscreen());
  auto object = SceneObject::CreateRect("fullScreen", canvas);
  auto button = object->AddComponent<engine::ui::Button>();
  auto full = object->AddComponent<PCFullScreenButton>();
  EXPECT_FALSE(full->IsFullScreen());
  // Nothing but the button is pressed here, so the component on the same object must have hooked
  // itself to the click.
  button->Press();
  EXPECT_TRUE(window.Fullscreen());
  EXPECT_TRUE(full->IsFullScreen());
  button->Press();
  EXPECT_FALSE(window.Fullscreen());
  EXPECT_FALSE(full->IsFullScreen());
}

TEST_F(SafeArea, TheNewestOpenWindowAnswersAndClosingItLeavesTheOneBefore) {
  engine::Window first = OwnWindow("first");
  {
    engine::Window second = OwnWindow("second");
    Display::SetFullscreen(true);
    EXPECT_TRUE(second.Fullscreen());
    EXPECT_FALSE(first.Fullscreen());
    // Full screen is switched off while the second window still answers; the block's end then
    // closes that window, and the same calls must reach the first.
    Display::SetFullscreen(false);
  }
  ASSERT_TRUE(Display::CanSwitchFullscreen());
  Display::SetFullscreen(true);
  EXPECT_TRUE(first.Fullscreen());
  Display::SetFullscreen(false);
}

}  // namespace
}  // namespace orbisk::ui_test
