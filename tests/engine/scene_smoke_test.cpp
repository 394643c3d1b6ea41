/*
 * Builds a stage without the shared fixture and checks a child's path, two steps, and that a
 * destroyed object's handle is empty after the next step.
 */
#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "support/log_capture.h"

namespace orbisk::engine {
namespace {

TEST(Stage, BuildsAndSteps) {
  LogCapture log;
  Stage stage({});
  auto root = SceneObject::Create("Root");
  auto child = SceneObject::Create("Child", root);
  EXPECT_EQ(child->Path(), "Root/Child");
  stage.Step(0.1);
  child->Destroy();
  stage.Step(0.1);
  EXPECT_TRUE(child.IsEmpty());
}

}  // namespace
}  // namespace orbisk::engine
