#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/preference_store.h"
#include "services/support/rate_app_service.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

struct View final : IRateAppView {
  std::vector<RateMessageType> prompts;
  std::vector<std::string> stores;
  std::vector<int32_t> tickets;
  void OpenRatePrompt(RateMessageType type) override { prompts.push_back(type); }
  void OpenStorePage(const std::string& url) override { stores.push_back(url); }
  void OpenRateTicket(int32_t stars) override { tickets.push_back(stars); }
};

class RateAppTest : public ::testing::Test {
 protected:
  RateAppTest() {
    service.LogSessionStart();
    service.LogSessionStart();
  }
  ~RateAppTest() override { std::filesystem::remove_all(folder); }

  LogCapture log;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rate_" + std::to_string(getpid()));
  engine::PreferenceStore prefs{folder};
  ManualWallClock clock{DateTime(2026, 6, 1, 12, 0, 0)};
  View view;
  RateAppService service{prefs, clock, view, "org.orbisk.game"};
};

TEST_F(RateAppTest, NotOnTheFirstConnection) {
  std::filesystem::remove_all(folder / "first");
  engine::PreferenceStore fresh(folder / "first");
  RateAppService first(fresh, clock, view, "x");
  first.LogSessionStart();
  first.BuildingChanged(true, 5);
  EXPECT_TRUE(view.prompts.empty());
  first.LogSessionStart();
  first.BuildingChanged(true, 5);
  EXPECT_EQ(view.prompts.size(), 1u);
}

TEST_F(RateAppTest, CooldownsAndAnswers) {
  service.BuildingChanged(true, 5);
  service.HeroLevelUp(9);
  EXPECT_EQ(view.prompts, std::vector<RateMessageType>{RateMessageType::Building});

  // "Later" within the prompt's own cool-down does not use the trigger up; 48 hours pass before the next prompt.
  service.Answered(RateMessageType::Building, 0, RateAppService::Answer::Late);
  EXPECT_FALSE(service.IsShowedMessage(RateMessageType::Building));
  clock.Advance(TimeSpan::FromHours(47));
  service.BuildingChanged(true, 6);
  EXPECT_EQ(view.prompts.size(), 1u);
  clock.Advance(TimeSpan::FromHours(2));
  service.BuildingChanged(true, 6);
  EXPECT_EQ(view.prompts.size(), 2u);

  // "Later" after the cool-down has run out uses the trigger up.
  clock.Advance(TimeSpan::FromMinutes(6));
  service.Answered(RateMessageType::Building, 0, RateAppService::Answer::Late);
  EXPECT_TRUE(service.IsShowedMessage(RateMessageType::Building));
  clock.Advance(TimeSpan::FromDays(3));
  service.BuildingChanged(true, 7);
  EXPECT_EQ(view.prompts.size(), 2u);

  // Fewer than five stars lead to a ticket; five to the store and never again.
  service.Answered(RateMessageType::LevelUp, 3, RateAppService::Answer::Rate);
  EXPECT_EQ(view.tickets, std::vector<int32_t>{3});
  service.Answered(RateMessageType::LevelUp, 5, RateAppService::Answer::Rate);
  EXPECT_EQ(view.stores, std::vector<std::string>{"market://details?id=org.orbisk.game"});
  EXPECT_TRUE(service.IsForeverDisabled());
  service.HeroLevelUp(9);
  EXPECT_EQ(view.prompts.size(), 2u);
  EXPECT_EQ(engine::PreferenceStore(folder).GetInt("isForeverDisableRate"), 1);
}

TEST_F(RateAppTest, TriggerConditions) {
  struct Case {
    const char* what;
    std::function<void()> fire;
    bool prompts;
  };
  const std::vector<Case> cases{
      {"level 5 built", [&] { service.BuildingChanged(true, 5); }, true},
      {"level 4 built", [&] { service.BuildingChanged(true, 4); }, false},
      {"100 trained", [&] { service.CityArmyChanged(true, 1, 100); }, true},
      {"99 trained", [&] { service.CityArmyChanged(true, 1, 99); }, false},
      {"two troop types", [&] { service.CityArmyChanged(true, 2, 500); }, false},
      {"siege 10 lost of 100", [&] { service.SiegeReport(true, true, 10, 90); }, true},
      {"siege 11 lost of 100", [&] { service.SiegeReport(true, true, 11, 89); }, false},
      {"own city lost", [&] { service.SiegeReport(false, true, 0, 100); }, false},
      {"siege without troops", [&] { service.SiegeReport(true, true, 0, 0); }, false},
      {"monster killed", [&] { service.MonsterReport(50, 49.5); }, true},
      {"monster hurt", [&] { service.MonsterReport(50, 40); }, false},
      {"gem level 3", [&] { service.GemFuseQueueChanged(true, 3, false); }, true},
      {"gem without level", [&] { service.GemFuseQueueChanged(true, std::nullopt, false); }, false},
      {"crafting still running", [&] { service.CraftQueueChanged(true, true); }, false},
      {"rare quest", [&] { service.DailyQuestStatusChanged(true, 3); }, true},
  };
  for (const auto& [what, fire, prompts] : cases) {
    view.prompts.clear();
    prefs.DeleteKey("rateTimeCD");
    fire();
    EXPECT_EQ(!view.prompts.empty(), prompts) << what;
    for (int type = 0; type < 10; ++type)
      prefs.DeleteKey("Rate_" + std::string(RateMessageTypeName(RateMessageType(type))));
  }
}

}  // namespace
}  // namespace orbisk
