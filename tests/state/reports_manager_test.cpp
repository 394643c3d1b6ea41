// The reports: counts from the snapshot and the pushes, caches merged from pages and pushed reports, and the
// mark and delete requests with their failures shown on the UI.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "recording_ui.h"
#include "requesting_state_test.h"

namespace orbisk {
namespace {

using Type = ReportsManager::ReportType;

// The kind decides between the personal and the system cache; the default of 1 is a personal one.
Ref<ReportWrapperWithId> Report(std::uint64_t id, std::int32_t kind = 1) {
  auto report = MakeRef<ReportWrapperWithId>();
  report->ReportId = id;
  report->Report = MakeRef<ReportWrapper>();
  report->Report->ReportKind = kind;
  return report;
}

Ref<ReportContainer> Page(const std::vector<std::uint64_t>& ids) {
  auto page = MakeRef<ReportContainer>();
  for (auto id : ids) page->Reports.push_back(Report(id));
  return page;
}

Ref<ReportStats> Stats(std::uint32_t personal, std::uint32_t system) {
  auto stats = MakeRef<ReportStats>();
  stats->UnreadReports = personal;
  stats->UnreadSystemReports = system;
  return stats;
}

// A false result is a refusal by the server, and its error id is what the UI should be shown.
Ref<BoolAck> Ack(bool result, ErrorMessageId error = ErrorMessageId{}) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = result;
  ack->ErrorMessageId = error;
  return ack;
}

// Lists the ids in cache order with "r" after the read ones, so "3 2r 1 " means that only 2 has
// been read.
std::string Ids(const ReportsManager::Reports& reports) {
  std::string text;
  for (const auto& report : reports) text += std::to_string(report->ReportId) + (report->IsRead ? "r " : " ");
  return text;
}

struct Reports : RequestingStateTest {
  Reports() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->ReportStats = Stats(3, 4);
    state.Load(snapshot, pushes);
    Manager().ListenUnreadReportsChanged(game.Lifetime(), [this] { events.push_back("counts"); });
    Manager().ListenNewReportAdded(game.Lifetime(), [this](std::uint64_t id, Type type) {
      events.push_back(std::to_string(id) + " " + std::string(ReportsManager::ReportTypeName(type)));
    });
    // Connects the recording UI, so that errors the manager reports end up in ui.errors.
    state.Ui().Attach(game.Lifetime(), ui);
  }
  ReportsManager& Manager() { return state.ReportsManager(); }
  // Delivers a push that brings only the kind, the id and new counts. The counts 5 and 6 differ
  // from the snapshot's 3 and 4, so a total of 11 shows they were taken over.
  void Acquire(std::int32_t kind, std::uint64_t id) {
    ReportAcquiredNotification push;
    push.ReportKind = kind;
    push.ReportId = id;
    push.ReportStats = Stats(5, 6);
    pushes.Process("ReportAcquired", OurSerializer::Serialize(push));
  }
  // Requests a page and answers it at once, leaving the merged cache behind. The name has to be
  // the request that this type sends.
  void Load(Type type, const std::vector<std::uint64_t>& ids, std::string_view name) {
    Manager().LoadReports(type, 0, 10);
    rpc.Answer(name, 0, Page(ids));
  }

  RecordingUi ui;
  std::vector<std::string> events;
};

TEST_F(Reports, CountsComeFromTheSnapshotAndThePushes) {
  EXPECT_EQ(Manager().UnreadReports(), 3u);
  EXPECT_EQ(Manager().UnreadSystemReports(), 4u);
  EXPECT_TRUE(events.empty()) << "the snapshot raises nothing";
  pushes.Process("ReportsCountUpdated", OurSerializer::Serialize(*Stats(1, 2)));
  EXPECT_EQ(Manager().UnreadReportsTotal(), 3u);
  EXPECT_EQ(events, (std::vector<std::string>{"counts"}));
}

TEST_F(Reports, APushedReportIsFetchedAndPutOnTopOfItsCache) {
  struct Case {
    std::int32_t kind;
    std::uint64_t id;
    const char* cache;
  };
  // 999 and 1005 lie on either side of the split: kinds above 999 are system reports, and 999
  // itself still counts as personal.
  for (const auto& c : {Case{22, 10, "personal"}, Case{1005, 11, "system"}, Case{999, 12, "personal"}}) {
    events.clear();
    Acquire(c.kind, c.id);
    EXPECT_EQ(Manager().UnreadReportsTotal(), 11u);
    // The counts change with the push itself. The report enters its cache and is announced only
    // when GetReport has been answered.
    EXPECT_EQ(events, (std::vector<std::string>{"counts"})) << "the report waits for its fetch";
    EXPECT_EQ(rpc.RequestOf<ReportId>("GetReport")->Id, c.id);
    rpc.Answer("GetReport", 0, Report(c.id, c.kind));
    const std::string type = c.kind > 999 ? "system" : "normal";
    EXPECT_EQ(events, (std::vector<std::string>{"counts", std::to_string(c.id) + " " + type})) << c.kind;
  }
  EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "12 10 ");
  EXPECT_EQ(Ids(Manager().SystemReportsCache()), "11 ");

  // A page that brings the pushed report before its fetch returns: it is neither added twice nor announced.
  Acquire(1, 20);
  // The page brings 20 while its GetReport is still waiting. The late reply finds the id already
  // held and is dropped, so 20 appears once, on top.
  Load(Type::normal, {20}, "GetReports");
  events.clear();
  rpc.Answer("GetReport", 0, Report(20));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "20 12 10 ");
}

TEST_F(Reports, PagesMergeNewestFirstAndLoseTheReportsAlreadyHeld) {
  Load(Type::normal, {5, 4}, "GetReports");
  // The callback runs inside the Answer below. Of the page {9, 5} the report 5 is already held, so
  // it is taken out of the page and only 9 is put in front of 5 and 4.
  Manager().LoadReports(Type::normal, 0, 3)->Then(game.Lifetime(), [this](const Ref<ReportContainer>& page) {
    EXPECT_EQ(Ids(page->Reports), "9 ") << "the caller sees only what was new";
    EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "9 5 4 ") << "the cache is merged before the caller runs";
  });
  EXPECT_EQ(rpc.RequestOf<ReportRangeRequest>("GetReports")->Limit, 3);
  rpc.Answer("GetReports", 0, Page({9, 5}));

  // Taken only to compare addresses and never read through, since the list it points into may be
  // gone after the next load. Both reports of that page are held already, yet the cache still
  // becomes a new list with the same content.
  const auto* before = &Manager().PersonalReportsCache().front();
  Load(Type::normal, {9, 4}, "GetReports");
  EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "9 5 4 ");
  EXPECT_NE(before, &Manager().PersonalReportsCache().front()) << "replaced by a new list";

  Load(Type::alliance, {7}, "GetMyAllianceMatesReports");
  Load(Type::system, {2}, "GetSystemReports");
  EXPECT_EQ(Ids(Manager().AllianceReportsCache()), "7 ");
  EXPECT_EQ(Ids(Manager().SystemReportsCache()), "2 ");

  // 3 is not a known type. The result is then a null promise, so a caller that passes such a value
  // cannot chain Then on it.
  EXPECT_EQ(Manager().LoadReports(static_cast<Type>(3), 0, 10), nullptr);
  EXPECT_EQ(rpc.Waiting(), 0u) << "an unknown type sends nothing";

  Manager().ClearCache(Type::alliance);
  EXPECT_EQ(Ids(Manager().AllianceReportsCache()), "");
  EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "9 5 4 ");
  EXPECT_TRUE(events.empty()) << "loading raises nothing";
}

TEST_F(Reports, MarksAndDeletionsChangeTheirCacheOnSuccessOnly) {
  Load(Type::normal, {3, 2, 1}, "GetReports");
  auto system = MakeRef<ReportContainer>();
  // Kind 1300 is above 999, so later calls with these reports are directed to the system cache.
  system->Reports = {Report(30, 1300), Report(20, 1300), Report(10, 1300)};
  Manager().LoadReports(Type::system, 0, 10);
  rpc.Answer("GetSystemReports", 0, system);

  // The argument is a fresh object, not the cached one, so the cached report must be found by its
  // id to become "2r".
  Manager().MarkAsRead(Report(2));
  rpc.Answer("MarkReportAsRead", 0, Ack(true));
  // Report 99 is in no cache, yet a successful mark still raises the event for it.
  Manager().MarkAsRead(Report(99, 1001));
  rpc.Answer("MarkReportAsRead", 0, Ack(true));
  Manager().DeleteReport(Report(30, 1300));
  rpc.Answer("DeleteReport", 0, Ack(true));
  // The event behind ListenNewReportAdded also fires for single marks and deletions, so its
  // listeners must not assume that the id is new or still held.
  EXPECT_EQ(events, (std::vector<std::string>{"2 normal", "99 system", "30 system"}));
  EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "3 2r 1 ");

  events.clear();
  // Id 3 is held only by the personal cache and stays there, because the given type selects the
  // cache. After 30 went earlier and 10 goes now, 20 remains. A deletion of several raises no
  // event.
  Manager().DeleteReports({10, 3}, Type::system);
  rpc.Answer("DeleteReports", 0, Ack(true));
  EXPECT_EQ(Ids(Manager().SystemReportsCache()), "20 ");
  EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "3 2r 1 ") << "only the named cache";
  EXPECT_TRUE(events.empty());

  Manager().DeleteReport(Report(1));
  // A refused request changes no cache and raises no event; its error goes to the UI. The two
  // errors arrive in the order of the requests, 15 and then 7.
  rpc.Answer("DeleteReport", 0, Ack(false, static_cast<ErrorMessageId>(15)));
  Manager().MarkReportsAsRead({3});
  rpc.Answer("MarkReportsAsRead", 0, Ack(false, static_cast<ErrorMessageId>(7)));
  EXPECT_EQ(Ids(Manager().PersonalReportsCache()), "3 2r 1 ");
  EXPECT_EQ(ui.errors, (std::vector<ErrorMessageId>{static_cast<ErrorMessageId>(15), static_cast<ErrorMessageId>(7)}));
  EXPECT_TRUE(events.empty());
}

TEST_F(Reports, AFailingListenerIsLoggedAndTheOthersRun) {
  log.ExpectErrors(1);
  Manager().ListenUnreadReportsChanged(game.Lifetime(), [] { throw InvalidOperationError("boom"); });
  Manager().ListenUnreadReportsChanged(game.Lifetime(), [this] { events.push_back("after"); });
  Manager().UnreadReportsCountChanged(Stats(0, 0));
  // "counts" comes from the fixture's listener, registered before the throwing one, and "after"
  // from the one behind it, so the failure stops neither.
  EXPECT_EQ(events, (std::vector<std::string>{"counts", "after"}));
  EXPECT_NE(log.Errors().front().find("ReportsManager->UnreadReportsCountChanged"), std::string::npos);
}

TEST_F(Reports, AReplyAfterTheGameEndedChangesNothing) {
  Acquire(1, 5);
  Manager().LoadReports(Type::normal, 0, 10);
  // Terminating ends the lifetime but does not free the state, so the manager can still be read
  // afterwards.
  auto* manager = &Manager();
  game.Terminate();
  rpc.Answer("GetReport", 0, Report(5));
  rpc.Answer("GetReports", 0, Page({4}));
  EXPECT_EQ(Ids(manager->PersonalReportsCache()), "");
  // The single "counts" stems from the push before the end. Neither late reply fills a cache or
  // adds "5 normal".
  EXPECT_EQ(events, (std::vector<std::string>{"counts"}));
}

}  // namespace
}  // namespace orbisk
