// The sandbox's report orders: pages newest first, marking read and deleting one report or a list, a list naming a
// report the player does not hold refused whole, and the unread counts pushed after each change.
#include <vector>

#include "sandbox/report_store.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::testing {
namespace {

const auto kVoid = MakeRef<Void>();
constexpr std::int32_t kBattle = 2;
constexpr std::int32_t kSystem = 1101;

class ReportOrders : public SandboxTest {
 protected:
  void SetUp() override {
    const auto login = SignIn();
    ASSERT_TRUE(login && login->MyUserId);
    account = login->MyUserId->Id;
    ASSERT_TRUE(Await(client->GetFullState(kVoid)));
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

  std::int64_t account = 0;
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

}  // namespace
}  // namespace orbisk::sandbox::testing
