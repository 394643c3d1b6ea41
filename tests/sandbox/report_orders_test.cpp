// The sandbox's report orders: pages newest first, marking read and deleting one report or a list, a list naming a
// report the player does not hold refused whole, and the unread counts pushed after each change.
#include <cstdint>
#include <utility>
#include <vector>

#include "sandbox/alliance_book.h"
#include "sandbox/events_calendar.h"
#include "sandbox/inventory.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::testing {
namespace {

constexpr std::int32_t kBattle = 2;
constexpr std::int32_t kSystem = 1101;

class ReportOrders : public SignedInTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignedInTest::SetUp());
    client->Notifications().SubscribeReportsCountUpdated(
        owner.Lifetime(), [this](const Ref<ReportStats>& stats) { counts.push_back(stats); });
  }
  // Gives the player `count` reports of the kind; returns their ids, oldest first.
  std::vector<std::uint64_t> Give(std::int32_t kind, int count) {
    std::vector<std::uint64_t> ids;
    server->Run([&](SandboxWorld& world) {
      Outbox pushes;
      for (int i = 0; i < count; ++i) {
        ReportWrapper report;
        report.ReportKind = kind;
        ids.push_back(ReportStore::Add(*world.FindPlayer(account), report, pushes));
      }
    });
    return ids;
  }
  std::vector<std::uint64_t> Page(std::int32_t offset, bool system = false, bool* more = nullptr) {
    auto range = MakeRef<ReportRangeRequest>();
    range->StartOffset = offset;
    range->Limit = 20;
    const auto page = Await(system ? client->GetSystemReports(range) : client->GetReports(range));
    std::vector<std::uint64_t> ids;
    for (const auto& report : page->Reports) ids.push_back(report->ReportId);
    if (more) *more = page->HasMore;
    return ids;
  }
  static Ref<ReportId> One(std::uint64_t id) {
    auto request = MakeRef<ReportId>();
    request->Id = id;
    return request;
  }
  static Ref<ReportIds> Many(std::vector<std::uint64_t> ids) {
    auto request = MakeRef<ReportIds>();
    request->Ids = std::move(ids);
    return request;
  }
  // Waits for the next pushed counts and checks them.
  void ExpectCounts(std::uint32_t battle, std::uint32_t system) {
    ASSERT_TRUE(PumpUntil([&] { return !counts.empty(); }));
    EXPECT_EQ(counts.back()->UnreadReports, battle);
    EXPECT_EQ(counts.back()->UnreadSystemReports, system);
    counts.clear();
  }

  std::vector<Ref<ReportStats>> counts;
};

TEST_F(ReportOrders, PagesEachFamilyNewestFirst) {
  const auto battles = Give(kBattle, 45);
  const auto system = Give(kSystem, 3);
  bool more = false;
  const auto first = Page(0, false, &more);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_TRUE(more);
  EXPECT_EQ(first.front(), battles.back());
  EXPECT_EQ(Page(20).front(), battles[24]);
  const auto last = Page(40, false, &more);
  EXPECT_EQ(last.size(), 5u);
  EXPECT_FALSE(more);
  EXPECT_EQ(last.back(), battles.front());
  EXPECT_EQ(Page(0, true), (std::vector<std::uint64_t>{system[2], system[1], system[0]}));
}

TEST_F(ReportOrders, MarksReadAndPushesTheCountsOnlyWhenTheyChange) {
  const auto battles = Give(kBattle, 3);
  const auto system = Give(kSystem, 2);
  ASSERT_TRUE(Await(client->MarkReportAsRead(One(battles[0])))->Result);
  ExpectCounts(2, 2);
  EXPECT_TRUE(Await(client->MarkReportAsRead(One(battles[0])))->Result) << "read already";
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(counts.empty()) << "no change, no push";

  const auto refused = Await(client->MarkReportsAsRead(Many({battles[1], 9999})));
  EXPECT_FALSE(refused->Result);
  EXPECT_EQ(refused->ErrorMessageId, ErrorMessageId::InvalidReportId);
  EXPECT_EQ(Await(client->MarkReportAsRead(One(9999)))->ErrorMessageId, ErrorMessageId::InvalidReportId);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(counts.empty()) << "a refused list marks nothing";

  ASSERT_TRUE(Await(client->MarkReportsAsRead(Many({battles[1], system[0]})))->Result);
  ExpectCounts(1, 1);
  EXPECT_TRUE(Await(client->GetReport(One(system[0])))->IsRead);
  EXPECT_FALSE(Await(client->GetReport(One(system[1])))->IsRead);
}

TEST_F(ReportOrders, DeletesOneOrAListAndTheNextPageSkipsNone) {
  const auto battles = Give(kBattle, 25);
  ASSERT_TRUE(Await(client->MarkReportAsRead(One(battles[24])))->Result);
  ExpectCounts(24, 0);
  // Three of the first page go; the second page, asked from what is left, starts right after the first.
  ASSERT_TRUE(Await(client->DeleteReports(Many({battles[24], battles[20], battles[10]})))->Result);
  ExpectCounts(22, 0);
  const auto first = Page(0);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first.front(), battles[23]);
  EXPECT_EQ(Page(20), (std::vector<std::uint64_t>{battles[1], battles[0]}));

  const auto refused = Await(client->DeleteReports(Many({battles[0], battles[24]})));
  EXPECT_EQ(refused->ErrorMessageId, ErrorMessageId::InvalidReportId) << "one of them is gone already";
  EXPECT_EQ(Page(20).size(), 2u) << "a refused list deletes nothing";

  ASSERT_TRUE(Await(client->DeleteReport(One(battles[0])))->Result);
  ExpectCounts(21, 0);
  EXPECT_FALSE(Await(client->DeleteReport(One(battles[0])))->Result);
  EXPECT_FALSE(Await(client->GetReport(One(battles[0])))->Report);
}

TEST_F(ReportOrders, TheAllianceMatesReportsAreTheFellowMembersBattles) {
  EXPECT_TRUE(Page(0).empty());
  auto range = MakeRef<ReportRangeRequest>();
  range->Limit = 20;
  EXPECT_TRUE(Await(client->GetMyAllianceMatesReports(range))->Reports.empty()) << "no alliance";

  constexpr std::int64_t kMate = AccountStore::FirstId + 1;
  std::uint64_t mateBattle = 0;
  server->Run([&](SandboxWorld& world) {
    // An alliance of players only: the sandbox's own alliances add the battles of the members it plays.
    CreateAllianceParams params;
    params.AllianceName = "Ashen Vale";
    params.AllianceTag = "ASH";
    ASSERT_TRUE(world.Alliances().Create(StarterCity::Kingdom, params, account));
    auto* fellowship = world.Alliances().OfMember(account);
    Account mate;
    mate.Id = kMate;
    Player& other = world.PlayerOf(mate);
    world.Alliances().AddMember(*fellowship, kMate);
    Outbox pushes;
    ReportWrapper report;
    report.ReportKind = kBattle;
    mateBattle = ReportStore::Add(other, report, pushes);
    report.ReportKind = kSystem;
    ReportStore::Add(other, report, pushes);
  });
  Give(kBattle, 1);
  const auto mates = Await(client->GetMyAllianceMatesReports(range));
  ASSERT_EQ(mates->Reports.size(), 1u) << "the mate's battle, neither its system report nor the player's own";
  EXPECT_EQ(mates->Reports[0]->ReportId, mateBattle);
}

// A new player stands at no points; each goal of a running ladder that the player's points then pass pays its reward
// once, with the letter that shows it among the system reports: the resources ladder's goals one by one as the
// gathering passes them, the alliance's first once the player is in an alliance, and the power ladder's when it has
// started and the training passes it.
TEST_F(ReportOrders, TheLaddersGoalsPassedPayTheirRewardsOnceWithTheirLetters) {
  server->WritePrizeLetters(true);
  struct Letter {
    std::int32_t Kind, Goal;
    std::int64_t Points;
  };
  const auto letters = [&] {
    std::vector<Letter> found;
    server->Run([&](SandboxWorld& world) {
      for (const auto& kept : world.FindPlayer(account)->Reports) {
        const auto& report = *kept->Report;
        if (!report.LadderEventReport) continue;
        EXPECT_TRUE(report.LadderEventReport->AcquiredReward &&
                    !report.LadderEventReport->AcquiredReward->Items.empty());
        found.push_back(
            {report.ReportKind, report.LadderEventReport->EventGoalKind, report.LadderEventReport->PassedPoints});
      }
    });
    return found;
  };
  const auto cards = [&] {
    std::uint64_t count = 0;
    server->Run([&](SandboxWorld& world) { count = InventoryCount(*world.FindPlayer(account), "CardXP_1K"); });
    return count;
  };
  const auto earn = [&](TaskType task, std::uint64_t count) {
    server->Run([&](SandboxWorld& world) { EarnLadderPoints(world, *world.FindPlayer(account), task, count); });
    ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  };
  const auto resourcesLadder = MakeRef<LadderId>();
  resourcesLadder->Id = 1;
  const auto before = cards();
  ASSERT_TRUE(Await(client->GetCalendar(kVoid)));
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  EXPECT_TRUE(letters().empty()) << "a new player has passed no goal";
  const auto league = Await(client->GetMyLadderLeague(resourcesLadder));
  ASSERT_TRUE(league);
  EXPECT_EQ(league->MyPoints, 0u);

  constexpr auto kPersonal = static_cast<std::int32_t>(ReportKind::PersonalEventGoalReportKind);
  constexpr auto kAlliance = static_cast<std::int32_t>(ReportKind::AllianceEventGoalReportKind);
  constexpr auto kResources = static_cast<std::int32_t>(LadderGoalKind::ResourcesGoal);
  earn(TaskType::TaskYieldFood, 19'999'999);
  EXPECT_TRUE(letters().empty()) << "19,999 points are short of the first goal";
  earn(TaskType::TaskYieldFood, 1'000);
  auto found = letters();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Kind, kPersonal);
  EXPECT_EQ(found[0].Goal, kResources);
  EXPECT_EQ(found[0].Points, 20'000);
  earn(TaskType::TaskYieldStone, 15'000'000);  // two points a thousand
  found = letters();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].Points, 50'000);
  EXPECT_EQ(Await(client->GetMyLadderLeague(resourcesLadder))->MyPoints, 50'000u);
  const auto paid = cards();
  EXPECT_EQ(paid, before + 1) << "the second goal's card";
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  EXPECT_EQ(letters().size(), 2u) << "paid once";
  EXPECT_EQ(cards(), paid);

  server->Run([&](SandboxWorld& world) {
    auto& book = world.Alliances();
    auto& oaks = book.Fellowship(StarterCity::Kingdom);
    book.AddMember(oaks, account);
    Outbox pushes;
    AllianceBook::SetStanding(*world.FindPlayer(account), oaks.Info, AllianceMemberRank::Rookie, {}, pushes);
  });
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  found = letters();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2].Kind, kAlliance);
  EXPECT_EQ(found[2].Points, 20'000) << "the alliance's 31,500 points pass its first goal alone";

  earn(TaskType::TaskTrainUnitsT1, 10'000);
  EXPECT_EQ(letters().size(), 3u) << "the power ladder has not begun";
  clock.Advance(TimeSpan::FromMinutes(11));
  server->Tick();
  earn(TaskType::TaskTrainUnitsT1, 10'000);  // two points a unit
  found = letters();
  ASSERT_EQ(found.size(), 4u) << "the power ladder has begun";
  EXPECT_EQ(found[3].Goal, static_cast<std::int32_t>(LadderGoalKind::PowerGoal));
  EXPECT_EQ(found[3].Points, 20'000);
}

// An alliance ladder counts what the alliance's members have earned in it: the sandbox's own alliance has its played
// members' points, which pass the first goal, and an alliance just founded has nothing. Its goals are the player's
// to win once: leaving one alliance for another does not pay a goal again.
TEST_F(ReportOrders, AnAllianceLaddersGoalPaysOncePerPlayerWhateverAlliancesItJoins) {
  server->WritePrizeLetters(true);
  const auto food = [&] {
    std::uint64_t count = 0;
    server->Run([&](SandboxWorld& world) { count = InventoryCount(*world.FindPlayer(account), "Food"); });
    return count;
  };
  const auto allianceLetters = [&] {
    int count = 0;
    server->Run([&](SandboxWorld& world) {
      for (const auto& kept : world.FindPlayer(account)->Reports)
        count += kept->Report->ReportKind == static_cast<std::int32_t>(ReportKind::AllianceEventGoalReportKind);
    });
    return count;
  };
  const auto invaders = MakeRef<LadderId>();
  invaders->Id = 2;
  const auto points = [&] { return Await(client->GetMyLadderLeague(invaders))->MyPoints; };
  ASSERT_TRUE(Await(client->GetCalendar(kVoid)));
  const auto start = food();
  Ref<AllianceId> oaks;
  server->Run([&](SandboxWorld& world) { oaks = world.Alliances().Fellowship(StarterCity::Kingdom).Info->AllianceId; });
  ASSERT_TRUE(Await(client->JoinAlliance(oaks))->Result);
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  EXPECT_EQ(points(), 31'500u);
  EXPECT_EQ(allianceLetters(), 1) << "the first goal";
  EXPECT_EQ(food(), start + 5'000);

  ASSERT_TRUE(Await(client->QuitAlliance(kVoid))->Result);
  auto params = MakeRef<CreateAllianceParams>();
  params->AllianceName = std::string("Ember Vale");
  params->AllianceTag = std::string("EMB");
  const auto created = Await(client->CreateAlliance(params));
  ASSERT_TRUE(created && created->Response && created->Response->Result);
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  EXPECT_EQ(points(), 0u) << "a new alliance starts at nothing";
  EXPECT_EQ(allianceLetters(), 1);

  // Health taken from monsters counts, ten points a thousand at the first tier.
  server->Run([&](SandboxWorld& world) {
    EarnLadderPoints(world, *world.FindPlayer(account), TaskType::TaskDamageCreepT1, 2'000'000);
  });
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  EXPECT_EQ(points(), 20'000u);
  EXPECT_EQ(allianceLetters(), 1) << "the first goal was paid in the first alliance";
  EXPECT_EQ(food(), start + 5'000);
}

// A maintenance over, every player finds its prize chest waiting, which opens once.
TEST_F(ReportOrders, AMaintenanceOverLeavesEveryPlayerItsPrizeChest) {
  server->AnnounceMaintenance(TimeSpan(), TimeSpan::FromMinutes(30));
  clock.Advance(TimeSpan::FromMinutes(31));
  server->Tick();
  std::int64_t waits = 0;
  server->Run([&](SandboxWorld& world) { waits = world.FindPlayer(account)->State->MaintenancePrizeUtcEnd; });
  EXPECT_GT(waits, clock.UtcNow().Ticks());
  const auto chest = Await(client->OpenMaintenancePrizeChest(kVoid));
  ASSERT_TRUE(chest && chest->Result);
  EXPECT_FALSE(chest->Result->Items.empty());
  const auto again = Await(client->OpenMaintenancePrizeChest(kVoid));
  EXPECT_TRUE(!again || !again->Result || again->Result->Items.empty()) << "it opens once";
}

}  // namespace
}  // namespace orbisk::sandbox::testing
