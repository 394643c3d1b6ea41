// The interface's canvas keeps the PC's window column whole on a narrow screen.
#include "app/ui_scene.h"

#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_context.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

TEST(UiScene, ThePcCanvasIsWideEnoughForANarrowWindowOnANarrowScreenAndThePhoneKeepsItsWidth) {
  struct Case {
    BuildKind kind;
    // The window's size in pixels and the canvas size expected for it. At 1600 x 900 there are two
    // units to a pixel; at 480 x 800 the width is 1300 units and the height follows the window's
    // shape, about 2166.7.
    Vector2 pixels, units;
  };
  for (auto [kind, pixels, units] :
       {Case{BuildKind::Pc, {1600, 900}, {3200, 1800}}, Case{BuildKind::Pc, {480, 800}, {1300, 1300.0f * 800 / 480}},
        Case{BuildKind::Phone, {480, 800}, {1300, 1300.0f * 800 / 480}}}) {
    LogCapture log;
    engine::Stage stage{engine::DeviceInfo{.screenWidth = static_cast<int>(pixels.x),
                                           .screenHeight = static_cast<int>(pixels.y),
                                           .dpi = 96,
                                           .processorCount = 4}};
    engine::ui::UiContext::Of(stage).SetViewport(pixels);
    // The library's folder holds no templates, so the frames are added by hand as empty objects
    // before Build is given the library.
    engine::TemplateLibrary library{"/nonexistent"};
    for (const char* frame : {"Frames/WindowBackdrop", "Frames/WindowShell", "Frames/PopupFrame", "Frames/LoadingPanel",
                              "Frames/BoostKindImages"})
      library.AddSource(frame, "<SceneObject/>");
    auto root = UiScene::Build(kind, library, UnbuiltScreens{});
    stage.Step(1.0 / 30);
    // The canvas sits on the parent of the root that Build returns. Its rectangle is read after a
    // step, so that the stage has run a frame with the viewport set above.
    const auto size = root->Object().Parent()->GetComponent<engine::ui::Canvas>()->Transform().LocalRect();
    EXPECT_NEAR(size.width, units.x, 0.5) << pixels.x;
    EXPECT_NEAR(size.height, units.y, 0.5) << pixels.x;
  }
}

}  // namespace
}  // namespace orbisk
