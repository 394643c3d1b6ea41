// A stage with a screen of 1000 × 500 pixels and a root canvas 1000 units wide (one unit a pixel), with helpers that
// make rectangles and controls under it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_context.h"
#include "support/log_capture.h"
#include "ui_box.h"

namespace orbisk::engine::ui::testing {

struct UiTest : ::testing::Test {
  LogCapture log;
  Stage stage{DeviceInfo{.screenWidth = 1000, .screenHeight = 500, .dpi = 96, .processorCount = 4}};
  Handle<SceneObject> root = SceneObject::CreateRect("Canvas");
  Handle<Canvas> canvas = MakeCanvas(root, 1000);
  InputInjector input{stage};

  static Handle<Canvas> MakeCanvas(const Handle<SceneObject>& object, float width) {
    auto added = object->AddComponent<Canvas>();
    added->referenceUnits = width;
    added->ApplyScreen();
    return added;
  }
  static Handle<SceneObject> Box(const Handle<SceneObject>& parent, std::string name, Rect rect) {
    return MakeBox(parent, std::move(name), rect);
  }
  static Handle<Image> Panel(const Handle<SceneObject>& parent, std::string name, Rect rect, Color color) {
    return MakePanel(parent, std::move(name), rect, color);
  }
  void Frame(double delta = 1.0 / 60) { stage.Step(delta); }
  UiCounters& Counters() { return UiContext::Of(stage).Counters(); }
  // The topmost object under a canvas point.
  std::string HitAt(Vector2 point) {
    auto hits = EventSystem::Of(stage).RaycastAll(point);
    return hits.empty() ? "(none)" : hits.front().object->Name();
  }
};

}  // namespace orbisk::engine::ui::testing
