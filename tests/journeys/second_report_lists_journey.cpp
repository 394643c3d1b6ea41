// The second kind of the mail's report lists, in a test tab over the mail window: every loaded report listed, rows
// made only for those in view, 20 more at each press of the last row until none is left, asked for from the reports
// cached so that deletions skip none; check mode deletes and marks read with one request for each checked report; a
// system report opens its window.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/client_loop.h"
#include "app/game_scenes.h"
#include "app/game_setup.h"
#include "game/game.h"
#include "journeys/gathering_reports.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/shown_screen.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "screens/mail/second_report_lists.h"
#include "screens/mail/system_report_info_tab.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "support/build_paths.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

ReportWrapper Invitation(std::int64_t now) {
  ReportWrapper report;
  report.UtcTicks = now;
  report.ReportKind = static_cast<std::int32_t>(ReportKind::AllianceInvitationReportKind);
  auto& invitation = report.AllianceInvitationReport = MakeRef<AllianceInvitationReport>();
  invitation->InviterAlliance = MakeRef<AllianceInfo>();
  invitation->InviterAlliance->AllianceName = std::string("Silver Oaks");
  invitation->InviterAlliance->AllianceTag = std::string("OAK");
  return report;
}

class SecondReportListsJourney : public Journey {
 protected:
  Player Ready(int reports) {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      sandbox::Outbox quiet;
      for (int i = 0; i < reports; ++i) sandbox::ReportStore::Add(owner, Gathering(i, world.Now().Ticks()), quiet);
      sandbox::ReportStore::Add(owner, Invitation(world.Now().Ticks()), quiet);
      pushes.Push<sandbox::push::ReportsCountUpdated>(sandbox::ReportStore::UnreadCounts(owner));
    });
    player.Frames(kSettle);
    return player;
  }

  // The test tab over the mail window, as the window's own tabs are shown.
  template <class T>
  engine::Handle<T> Show(Player& player, const std::string& path) {
    player.Screens()->GetTab(WindowId::Mail, 0)->Open();
    player.Frames(kSettle);
    // The test tab's template, beside the client's own.
    std::ifstream file(std::filesystem::path(test_paths::JourneyTemplatesDir()) / (path + ".xml"), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    player.Loop().Game()->Scenes().Templates().AddSource(path, std::move(xml));
    auto placed = player.Place(path);
    auto tab = placed ? placed->GetComponent<T>() : engine::Handle<T>();
    auto window = player.Screens()->GetGenericWindow(WindowId::Mail);
    auto own = player.Screens()->GetTab(WindowId::Mail, 0);
    if (!tab || !window || !own || !own->Object().Parent()) return {};
    // In the place of the window's own list, opened anew as the window's tabs are.
    auto place = own->Object().Parent();
    own->Deactivate();
    own->Object().SetActive(false);
    tab->SetFirstTimeOpened(true);
    tab->Activate(*window, *place);
    player.Frames(kSettle);
    return tab;
  }

  // The reports the tab lists, the load-more row not counted.
  static std::size_t Rows(const Mails_ReportsTab& tab) { return tab.Records().size(); }
  // The rows made for them: only those in view, recycled as the list scrolls.
  static std::size_t RowsMade(const Mails_ReportsTab& tab) {
    std::size_t rows = 0;
    if (!tab._itemsContainer) return rows;
    for (const auto& child : tab._itemsContainer->Children())
      if (child && child->ActiveSelf() && child->GetComponent<AMailItem>()) ++rows;
    return rows;
  }
  static bool LoaderShown(const Mails_ReportsTab& tab) { return tab.LoaderShown(); }

  static void ToTop(Player& player, Mails_ReportsTab& tab) {
    if (tab._infiniteScroll) tab._infiniteScroll->RefreshContent(0);
    player.Frames(4);
  }
  // The content's end at the list's end, as far as the rows made reach, until the last row is made.
  static void ToBottom(Player& player, Mails_ReportsTab& tab) {
    if (!tab._infiniteScroll) return;
    for (int jump = 0; jump < 20; ++jump) {
      tab._infiniteScroll->SetVerticalNormalizedPosition(0);
      player.Frames(1);
      const auto shown = tab._infiniteScroll->GetVisibleIndexList();
      if (std::ranges::find(shown, tab.GetItemCount() - 1) != shown.end()) break;
    }
    tab._infiniteScroll->SetVerticalNormalizedPosition(0);
    player.Frames(4);
  }
  // The load-more row, scrolled to.
  static void NextPage(Player& player, Mails_ReportsTab& tab) {
    ToBottom(player, tab);
    player.Tap("MailMore");
    player.Frames(kSettle);
  }
};

TEST_P(SecondReportListsJourney, TwentyAPageEveryReportARowNoneSkippedAfterDeleting) {
  Player player = Ready(45);
  Server().Delay("GetReports");
  auto tab = Show<Mails_ReportsTab>(player, "Tabs/Mail/SecondReportsTab");
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->ShowLoading());
  player.Picture("SecondReportsTabLoading");
  Server().Release("GetReports");
  player.Frames(kSettle);
  EXPECT_EQ(Rows(*tab), 20u);
  EXPECT_EQ(tab->CurrentPage(), 2);
  EXPECT_EQ(tab->GetNotificationsCount(), 45u);
  player.Picture("SecondReportsTab");
  ToBottom(player, *tab);
  EXPECT_TRUE(LoaderShown(*tab));
  EXPECT_TRUE(player.Sees("Show more")) << "the load-more row last";
  player.Picture("SecondReportsTabBottom");

  // Three checked rows, one delete request each; the next page then starts after the 17 left.
  ToTop(player, *tab);
  for (const char* place : {"X: 144, Y: 200", "X: 143, Y: 200", "X: 142, Y: 200"})
    player.TapBeside(place, "CheckReport");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "3");
  EXPECT_TRUE(tab->ShowControlPanel());
  player.Picture("SecondReportsTabChecked");
  player.Tap("ConversationsRemove");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("DeleteReport"), 3);
  EXPECT_EQ(Rows(*tab), 17u);
  EXPECT_FALSE(player.Sees("X: 144, Y: 200"));
  EXPECT_FALSE(tab->ShowControlPanel()) << "nothing checked is left";

  // Each page adds its rows to those shown.
  NextPage(player, *tab);
  EXPECT_EQ(Rows(*tab), 37u);
  NextPage(player, *tab);
  EXPECT_EQ(Rows(*tab), 42u) << "every report left, none skipped";
  ToBottom(player, *tab);
  EXPECT_FALSE(LoaderShown(*tab));
  EXPECT_FALSE(player.Sees("Show more"));
  EXPECT_TRUE(player.Sees("X: 100, Y: 200")) << "the oldest";
  EXPECT_LT(RowsMade(*tab), Rows(*tab)) << "a row for every report";
  player.Picture("SecondReportsTabAll");

  // Mark read: one request for each checked unread report.
  player.TapBeside("X: 100, Y: 200", "CheckReport");
  player.Frames(kSettle);
  player.Tap("CheckAllConversations");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "42");
  player.Tap("ConversationsMarkAsRead");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("MarkReportAsRead"), 42);
  EXPECT_EQ(Game::State().ReportsManager().UnreadReports(), 0u);
  EXPECT_EQ(tab->GetNotificationsCount(), 0u);
  EXPECT_EQ(Rows(*tab), 42u);
}

TEST_P(SecondReportListsJourney, ASystemReportOpensItsWindow) {
  Player player = Ready(0);
  auto tab = Show<Mails_SystemReportsTab>(player, "Tabs/Mail/SecondSystemReportsTab");
  ASSERT_TRUE(tab);
  EXPECT_EQ(Rows(*tab), 1u);
  EXPECT_TRUE(player.Sees("Alliance invitation"));
  player.Picture("SecondSystemReportsTab");

  // Its own window, on a PC too, where the mail window's list would show it beside itself.
  player.Tap("Alliance invitation");
  player.Frames(kSettle);
  auto view = ShownScreen<SystemReportInfoTab>(player);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->ParentWindow(), player.Screens()->GetGenericWindow(WindowId::SystemReportInfo).Get());
  EXPECT_TRUE(player.Sees("Silver Oaks"));
  player.Picture("SecondSystemReportsTabOpened");
  EXPECT_EQ(player.CallsOf("MarkReportAsRead"), 1) << "the view marks it read";
}

ORBISK_JOURNEY_KINDS(SecondReportListsJourney);

}  // namespace
}  // namespace orbisk::journeys
