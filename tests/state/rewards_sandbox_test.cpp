// Against the sandbox: the reports and the chests are ready at login, the chests fetch the calendar at the first
// switch of game state, and each of their pushes has its effect.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/methods.h"
#include "sandbox_state_test.h"

namespace orbisk {
namespace {

using RewardsSandbox = SandboxStateTest;

TEST_F(RewardsSandbox, ReadyAtLoginAndTheCalendarComesWithTheFirstSwitch) {
  LoadAndStart();
  auto& chests = state->ChestManager();
  EXPECT_TRUE(chests.IsInited());
  EXPECT_FALSE(chests.DailyBonusesData());
  switches.SwitchState(GameState::City);
  ASSERT_TRUE(Until([&] { return chests.DailyBonusesData() != nullptr; }));
  EXPECT_TRUE(chests.CanCheckInToday());
  EXPECT_EQ(state->Ui().HeldCalls(), 1u) << "the daily bonus window waits for a UI";

  chests.CheckIn();
  ASSERT_TRUE(Until([&] { return !chests.CanCheckInToday(); }));

  auto& reports = state->ReportsManager();
  const auto page = reports.LoadReports(ReportsManager::ReportType::normal, 0, 20);
  ASSERT_TRUE(Await(page));
  EXPECT_TRUE(reports.PersonalReportsCache().empty());
}

TEST_F(RewardsSandbox, EachPushHasItsEffect) {
  LoadAndStart();
  auto& chests = state->ChestManager();
  auto& reports = state->ReportsManager();
  ReportStats counts;
  counts.UnreadReports = 2;
  counts.UnreadSystemReports = 3;
  LokiChestState chest;
  chest.CanClaim = true;
  CustomPrizeChestStateChangedNotification prize;
  prize.NewState = MakeRef<CustomPrizeChest>();
  GachaChestAvailableLootState gachaLoot;
  gachaLoot.AcquiredLoot = MakeRef<LootBag>();
  GachaChestDataUpdatedNotification gachaSpin;
  gachaSpin.CurrentSpinNumber = 4;
  auto& gacha = state->GachaChestManager();
  struct Case {
    const char* what;
    std::function<void()> push;
    std::function<bool()> effect;
  };
  const std::vector<Case> cases = {
      {"the unread counts", [&] { server->Push<sandbox::push::ReportsCountUpdated>(counts); },
       [&] { return reports.UnreadReportsTotal() == 5; }},
      {"the scout chest", [&] { server->Push<sandbox::push::LokiChestChanged>(chest); },
       [&] { return chests.ChestState() && chests.ChestState()->CanClaim; }},
      {"a custom prize", [&] { server->Push<sandbox::push::CustomPrizeChestStateChanged>(prize); },
       [&] { return chests.CustomPrizes() && chests.CustomPrizes()->Prizes.size() == 1; }},
      {"a gacha spin", [&] { server->Push<sandbox::push::GachaChestStateUpdated>(gachaSpin); },
       [&] { return gacha.CurrentSpin() == 5 && gacha.CurrentGachaState() == GachaState::CanBuyForGold; }},
      {"a gacha loot", [&] { server->Push<sandbox::push::GachaChestAvailableToClaim>(gachaLoot); },
       [&] { return gacha.CurrentGachaState() == GachaState::CanOpen; }},
      {"a new calendar", [&] { server->Push<sandbox::push::DailyBonusReady>(Void{}); },
       [&] { return chests.DailyBonusesData() != nullptr; }},
  };
  for (const auto& c : cases) {
    c.push();
    EXPECT_TRUE(Until(c.effect)) << c.what;
  }
}

}  // namespace
}  // namespace orbisk
