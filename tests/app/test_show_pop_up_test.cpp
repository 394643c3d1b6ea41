/*
 * Steps a stage with a TestShowPopUp component on it and checks that setting its work flag asks
 * for the rate prompt in the next frame and clears the flag. The component reaches the service
 * through a static pointer, so the pointer is set before the first step and cleared while the
 * service still exists.
 */
#include "app/debug/test_show_pop_up.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "services/support/rate_app_service.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

struct PromptView final : IRateAppView {
  int prompts = 0;
  void OpenRatePrompt(RateMessageType type) override {
    EXPECT_EQ(type, RateMessageType::Building);
    ++prompts;
  }
  void OpenStorePage(const std::string&) override {}
  void OpenRateTicket(int32_t) override {}
};

TEST(TestShowPopUpTest, SettingWorkAsksForThePromptOnceInTheNextFrame) {
  LogCapture log;
  const auto folder = std::filesystem::temp_directory_path() / ("show_pop_up_" + std::to_string(getpid()));
  {
    // The inner block destroys the store before the folder under it is removed.
    engine::PreferenceStore prefs{folder};
    ManualWallClock clock{DateTime(2026, 6, 1, 12, 0, 0)};
    PromptView view;
    RateAppService service{prefs, clock, view, "org.orbisk.game"};
    service.LogSessionStart();
    service.LogSessionStart();
    TestShowPopUp::SetService(&service);

    engine::Stage stage;
    auto shower = engine::SceneObject::Create("Shower")->AddComponent<TestShowPopUp>();
    stage.Step(1.0 / 30);
    EXPECT_EQ(view.prompts, 0);
    shower->work = true;
    // Setting the field does nothing by itself; the component acts on it during the stage's step.
    EXPECT_EQ(view.prompts, 0) << "not before the next frame";
    stage.Step(1.0 / 30);
    EXPECT_EQ(view.prompts, 1);
    EXPECT_FALSE(shower->work);
    TestShowPopUp::SetService(nullptr);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orbisk
