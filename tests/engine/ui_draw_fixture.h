// Drawing tests of the interface: the shared offscreen window (200 × 200 pixels), a stage whose screen is that
// window and a root canvas 200 units wide, so that one unit is one pixel, drawn by the canvas pass.
#pragma once

#include <string>

#include "engine/input/event_system.h"
#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_context.h"
#include "render_gl_fixture.h"
#include "support/log_capture.h"
#include "ui_box.h"

namespace orbisk::engine::ui::testing {

class UiDrawTest : public GlTest {
 protected:
  LogCapture log;
  Stage stage{DeviceInfo{.screenWidth = kSize, .screenHeight = kSize, .dpi = 96, .processorCount = 4}};
  Handle<SceneObject> root = SceneObject::CreateRect("Canvas");
  Handle<Canvas> canvas = MakeCanvas(root);
  TextRenderer text;
  CanvasDrawPass pass{stage, Batcher(), text};
  InputInjector input{stage};

  static Handle<Canvas> MakeCanvas(const Handle<SceneObject>& object, SortingLayer layer = SortingLayer::Windows) {
    auto added = object->AddComponent<Canvas>();
    added->referenceUnits = kSize;
    added->SetSortingLayer(layer);
    added->ApplyScreen();
    return added;
  }
  static Handle<SceneObject> Box(const Handle<SceneObject>& parent, std::string name, Rect rect) {
    return MakeBox(parent, std::move(name), rect);
  }
  static Handle<engine::ui::Image> Panel(const Handle<SceneObject>& parent, std::string name, Rect rect, Color color) {
    return MakePanel(parent, std::move(name), rect, color);
  }
  // One frame of the stage drawn on black, read back.
  engine::Image Draw(double delta = 1.0 / 60) {
    Batcher().Begin(SharedWindow().DrawableSize(), kBlack);
    stage.Step(delta);
    Batcher().End();
    return SharedWindow().Capture();
  }
  std::string HitAt(Vector2 point) {
    auto hits = EventSystem::Of(stage).RaycastAll(point);
    return hits.empty() ? "(none)" : hits.front().object->Name();
  }
  // Where test pictures go: ORBISK_SCREENS_DIR, else the temporary folder.
  static std::string PicturePath(const std::string& name) {
    const char* dir = std::getenv("ORBISK_SCREENS_DIR");
    return std::string(dir && *dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
  }
};

}  // namespace orbisk::engine::ui::testing
