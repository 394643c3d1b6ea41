// Against the sandbox: the reports and the chests are ready at login, the chests fetch the calendar at once while a
// game state is shown and again at a switch, and each of their pushes has its effect.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/outbox.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "sandbox_state_test.h"

namespace orbisk {
namespace {

using RewardsSandbox = SandboxStateTest;

// Logging in covers both managers here. The chest half follows the calendar from its first fetch
// to a check-in, and the report half loads a page for a player who has received nothing yet.
TEST_F(RewardsSandbox, ReadyAtLoginWithTheCalendarOfTheShownCity) {
  LoadAndStart();
  auto& chests = state->ChestManager();
  EXPECT_TRUE(chests.IsInited());
  // The start-up queue can end before the calendar's reply has been handled, so the data is waited
  // for first. Until steps a stage frame on each try as well as pumping replies.
  ASSERT_TRUE(Until([&] { return chests.DailyBonusesData() != nullptr; }));
  EXPECT_TRUE(chests.CanCheckInToday());
  EXPECT_EQ(state->Ui().HeldCalls(), 1u) << "the daily bonus window waits for a UI";

  chests.CheckIn();
  // The manager's CheckIn gives nothing to wait on here, so the flag turning false is the sign
  // that the server's answer has come back.
  ASSERT_TRUE(Until([&] { return !chests.CanCheckInToday(); }));

  auto& reports = state->ReportsManager();
  const auto page = reports.LoadReports(ReportsManager::ReportType::normal, 0, 20);
  // The page must have finished before the cache is looked at. An empty cache while the request is
  // still open would prove nothing.
  ASSERT_TRUE(Await(page));
  EXPECT_TRUE(reports.PersonalReportsCache().empty());
}

// The pushes run in turn against one signed-in state, so each case starts from what the earlier
// ones left behind.
TEST_F(RewardsSandbox, EachPushHasItsEffect) {
  LoadAndStart();
  auto& chests = state->ChestManager();
  auto& reports = state->ReportsManager();
  ReportStats counts;
  // Normal and system reports are counted apart in the push, and the manager's total adds them: 2
  // + 3 = 5.
  counts.UnreadReports = 2;
  counts.UnreadSystemReports = 3;
  LokiChestState chest;
  chest.CanClaim = true;
  CustomPrizeChestStateChangedNotification prize;
  prize.NewState = MakeRef<CustomPrizeChest>();
  GachaChestAvailableLootState gachaLoot;
  gachaLoot.AcquiredLoot = MakeRef<LootBag>();
  GachaChestDataUpdatedNotification gachaSpin;
  // The manager reads back one more than the number pushed, so 4 here is expected as spin 5.
  gachaSpin.CurrentSpinNumber = 4;
  auto& gacha = state->GachaChestManager();
  // The closures capture the payloads and managers above by reference, so those locals have to
  // outlive the loop that runs the cases.
  struct Case {
    const char* what;
    std::function<void()> push;
    std::function<bool()> effect;
  };
  // The two gacha cases share one manager. The spin leaves it at CanBuyForGold, and the loot
  // pushed next moves it on to CanOpen.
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
    // A case that fails is named and the loop goes on, so one missing effect does not hide the
    // others.
    EXPECT_TRUE(Until(c.effect)) << c.what;
  }
}

// The requests go straight through the client, past the chest manager, so the server's own replies
// are checked.
TEST_F(RewardsSandbox, TheCheckInIsRememberedForTheDay) {
  LoadAndStart();
  // Each call asks the server anew, which lets the same lambda show the calendar before the
  // check-in, after it and a day later.
  auto calendar = [&] { return Await(client->GetDailyBonuses(MakeRef<Void>())); };
  const auto first = calendar();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->CanCheckInToday);
  EXPECT_EQ(first->CurrentDay, 1);
  ASSERT_TRUE(Await(client->CheckIn(MakeRef<Void>()))->Result);

  const auto after = calendar();
  EXPECT_FALSE(after->CanCheckInToday);
  EXPECT_EQ(after->CurrentDay, 1) << "the day just taken";
  const auto again = Await(client->CheckIn(MakeRef<Void>()));
  EXPECT_FALSE(again->Result);
  EXPECT_EQ(again->ErrorMessageId, ErrorMessageId::ChestIsNotReady);

  // A full 24 hours moves the date on by exactly one day at whatever hour the clock started. The
  // day taken was 1, so the calendar now offers 2, still within week 1.
  clock.Advance(TimeSpan::FromHours(24));
  const auto tomorrow = calendar();
  EXPECT_TRUE(tomorrow->CanCheckInToday);
  EXPECT_EQ(tomorrow->CurrentDay, 2);
  EXPECT_EQ(tomorrow->CurrentWeek, 1);
}

// A check-in pays the loot of the day's descriptor, counted week by week: day 1 of week 1, day 3 of week 2 (the tenth
// descriptor); a week past the game data pays nothing.
TEST_F(RewardsSandbox, ACheckInPaysTheLootOfItsDayAndWeek) {
  LoadAndStart();
  const std::int64_t account = state->StartUserInfo()->UserId->Id;
  struct Case {
    std::int32_t checkIns;
    std::int32_t day, week;
    bool paid;
  };
  // A week has seven days. Nine check-ins give 9 / 7 = 1 full week and 2 days over, so the next is
  // day 3 of week 2. Twenty-eight give four full weeks, so day 1 of week 5.
  for (const Case& c : {Case{0, 1, 1, true}, Case{9, 3, 2, true}, Case{28, 1, 5, false}}) {
    SCOPED_TRACE(c.checkIns);
    std::map<std::string, std::uint64_t> before, expected;
    server->Run([&](sandbox::SandboxWorld& world) {
      auto& player = *world.FindPlayer(account);
      player.CheckIns = c.checkIns;
      // The clock does not move between the cases, so the check-in of the previous case would
      // still count for today without this reset.
      player.LastCheckIn.reset();
      const auto& data = world.GameData().Bundle();
      // Day and week count from 1 while the descriptors count from 0: week 2, day 3 gives 1 * 7 +
      // 2 = 9, and week 5, day 1 gives 28.
      const auto index = static_cast<std::size_t>(c.week - 1) * 7 + static_cast<std::size_t>(c.day - 1);
      // A failed ASSERT inside a lambda leaves only the lambda, and the rest of the case still
      // runs.
      ASSERT_EQ(index < data.DailyBonuses.size(), c.paid);
      // For the unpaid week both maps stay empty, and the case goes on to the calendar's numbers
      // and the accepted check-in.
      if (!c.paid) return;
      for (const auto& loot : data.LootContainers)
        if (loot && loot->Id.Value() == data.DailyBonuses[index]->LootId.Value())
          for (const auto& slot : loot->Slots) {
            const std::string id(slot->InventoryItemId.Value());
            before[id] = sandbox::InventoryCountAt(player, id, world.Now());
            // An item may fill several slots, so its counts are summed, while its starting count
            // above is simply read again. The slot's count is rounded to a whole number of items.
            expected[id] += static_cast<std::uint64_t>(std::llround(slot->Count));
          }
      // If no container matched the descriptor's loot, the comparison at the end would have
      // nothing to compare and would pass.
      ASSERT_FALSE(expected.empty());
    });
    const auto calendar = Await(client->GetDailyBonuses(MakeRef<Void>()));
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->CurrentDay, c.day);
    EXPECT_EQ(calendar->CurrentWeek, c.week);
    ASSERT_TRUE(Await(client->CheckIn(MakeRef<Void>()))->Result);
    server->Run([&](sandbox::SandboxWorld& world) {
      auto& player = *world.FindPlayer(account);
      for (const auto& [id, count] : expected)
        EXPECT_EQ(sandbox::InventoryCountAt(player, id, world.Now()), before[id] + count) << id;
    });
  }
}

TEST_F(RewardsSandbox, APushedReportIsFetchedByItsIdAndListed) {
  LoadAndStart();
  const std::int64_t account = state->StartUserInfo()->UserId->Id;
  ReportWrapper report;
  report.ReportKind = static_cast<std::int32_t>(ReportKind::MonsterReportKind);
  report.UtcTicks = clock.UtcNow().Ticks();
  std::uint64_t id = 0;
  server->Run([&](sandbox::SandboxWorld& world) {
    // Add only queues its push in the outbox. Deliver is the step that sends it to the player, so
    // it has to follow.
    sandbox::Outbox pushes;
    id = sandbox::ReportStore::Add(*world.FindPlayer(account), report, pushes);
    world.Deliver(account, pushes);
  });
  auto& reports = state->ReportsManager();
  // The push travels first and the report is fetched after it, so the cache fills only after some
  // pumping.
  ASSERT_TRUE(Until([&] { return reports.PersonalReportsCache().size() == 1; }));
  EXPECT_EQ(reports.PersonalReportsCache()[0]->ReportId, id);
  EXPECT_EQ(reports.UnreadReportsTotal(), 1);

  auto missing = MakeRef<ReportId>();
  // The report just added is the player's only one, so the next id belongs to nothing they hold.
  missing->Id = id + 1;
  const auto none = Await(client->GetReport(missing));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->Report) << "an id the player does not hold";
  // The request is sent with its default fields, so its limit is zero.
  const auto page = Await(client->GetReports(MakeRef<ReportRangeRequest>()));
  EXPECT_TRUE(page->Reports.empty()) << "a page of no length";
  auto range = MakeRef<ReportRangeRequest>();
  range->Limit = 10;
  EXPECT_EQ(Await(client->GetReports(range))->Reports.size(), 1u);
  // The same range finds nothing here, because a monster report is listed with the personal
  // reports and not with the system ones.
  EXPECT_TRUE(Await(client->GetSystemReports(range))->Reports.empty());
}

}  // namespace
}  // namespace orbisk
