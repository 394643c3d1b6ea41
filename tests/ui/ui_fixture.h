// A stage without a display, a log that fails the test on errors it did not declare, and the binding layer.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "support/log_capture.h"
#include "ui/binding/binding_layer.h"

namespace orbisk::ui_test {

struct UiTest : ::testing::Test {
  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  BindingLayer bindings;

  void Frame(double delta = 1.0 / 30) { stage.Step(delta); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
};

}  // namespace orbisk::ui_test
