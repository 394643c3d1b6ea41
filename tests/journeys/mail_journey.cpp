// The mail window from the bottom bar: the battle reports and the system reports, newest first, 20 more at each
// press of the last row until none is left; the unread counts on the tabs; the check mode, whose bulk delete and
// mark-as-read the server may refuse (the checks stay) and after which the next page skips nothing; and a report
// that arrives while the list is open, on top.
#include <algorithm>
#include <any>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/check_boxes.h"
#include "journeys/gathering_reports.h"
#include "journeys/home_city.h"
#include "journeys/mail_times.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/journey.h"
#include "journeys/support/shown_screen.h"
#include "sandbox/methods.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "screens/hud/resources_ui_panel.h"
#include "screens/mail/mail_items.h"
#include "screens/mail/personal_report_info_tab.h"
#include "screens/mail/report_list_tabs.h"
#include "screens/mail/system_report_info_tab.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "ui/frames/tab_marker.h"
#include "ui/frames/window_shell.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

// System reports of five kinds, oldest first: an invitation, a members' message whose subject reads like markup, a
// member who left, a new rank with a role, and an event won.
std::vector<ReportWrapper> SystemReports(std::int64_t now) {
  std::vector<ReportWrapper> reports(5);
  for (std::size_t i = 0; i < reports.size(); ++i)
    reports[i].UtcTicks = now + static_cast<std::int64_t>(i) * 10'000'000;
  reports[0].ReportKind = static_cast<std::int32_t>(ReportKind::AllianceInvitationReportKind);
  auto& invitation = reports[0].AllianceInvitationReport = MakeRef<AllianceInvitationReport>();
  invitation->InviterAlliance = MakeRef<AllianceInfo>();
  invitation->InviterAlliance->AllianceName = std::string("Silver Oaks");
  invitation->InviterAlliance->AllianceTag = std::string("OAK");
  reports[1].ReportKind = static_cast<std::int32_t>(ReportKind::AllianceMembersMessageReportKind);
  auto& message = reports[1].AllianceMembersMessageReport = MakeRef<AllianceMembersMessageReport>();
  message->Subject = std::string("Meet at <b>dawn</b> {0}");
  message->Body = std::string("By the river.");
  reports[2].ReportKind = static_cast<std::int32_t>(ReportKind::ChiefReportMembershipChanged);
  auto& change = reports[2].AllianceMembershipChangeReportForChief = MakeRef<AllianceMembershipChangeReportForChief>();
  change->ActionKind = AllianceMembershipChangeKind::UserLeft;
  change->TargetUser = MakeRef<UserInfoCropped>();
  change->TargetUser->UserName = std::string("Garrick");
  reports[3].ReportKind = static_cast<std::int32_t>(ReportKind::AllianceRankChangedReportKind);
  auto& rank = reports[3].AllianceRankChangedReport = MakeRef<AllianceRankChangedReport>();
  rank->NewRank = AllianceMemberRank::General;
  rank->AllianceMemberRoles = {static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole)};
  reports[4].ReportKind = static_cast<std::int32_t>(ReportKind::PersonalLadderWinReportKind);
  auto& win = reports[4].LadderWinReport = MakeRef<LadderEventWinReport>();
  win->TotalScore = 12500;
  win->Position = 3;
  win->EventGoalKind = 1;
  return reports;
}

std::string At(int index) { return "X: " + std::to_string(100 + index) + ", Y: 200"; }

class MailJourney : public Journey {
 protected:
  // `count` gatherings reported to the player, the counts pushed once.
  void Report(Player& player, int count, int first = 0) {
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      sandbox::Outbox quiet;
      for (int i = first; i < first + count; ++i)
        sandbox::ReportStore::Add(owner, Gathering(i, world.Now().Ticks()), quiet);
      pushes.Push<sandbox::push::ReportsCountUpdated>(sandbox::ReportStore::UnreadCounts(owner));
    });
  }

  Player OpenMail(int reports) {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    Report(player, reports);
    player.Frames(kSettle);
    return player;
  }

  static engine::Handle<MailsReportsTab> Tab(Player& player) { return ShownScreen<MailsReportsTab>(player); }

  // The report ids listed, in order.
  static std::vector<std::uint64_t> Listed(const MailsReportsTab& tab) {
    std::vector<std::uint64_t> ids;
    for (const auto& entry : tab.Items()) {
      if (auto report = ReportOf(entry)) ids.push_back(report->ReportId);
    }
    return ids;
  }

  static void NextPage(Player& player, MailsReportsTab& tab) {
    tab._infiniteScroll->GoToListItem(static_cast<int>(tab.Items().size()) - 1);
    player.Frames(4);
    player.Tap("MailMore");
    player.Frames(kSettle);
  }
};

TEST_P(MailJourney, FortyFiveReportsComeTwentyAPageNewestFirst) {
  Player player = OpenMail(45);
  // The mail button counts the unread reports and private messages.
  const auto messages = Game::State().MailContactsManager().UnreadPrivateMessagesCount();
  EXPECT_EQ(Game::State().ReportsManager().UnreadReports(), 45u);
  EXPECT_TRUE(player.Sees(std::to_string(45 + messages)));

  Server().Delay("GetReports");
  player.Tap("Mail");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Loading"));
  player.Picture("MailReportsLoading");
  Server().Release("GetReports");
  player.Frames(kSettle);

  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Items().size(), 21u) << "a page and the loader";
  EXPECT_EQ(Listed(*tab).front(), 45u) << "the newest first";
  EXPECT_TRUE(player.Sees(At(44)));
  EXPECT_TRUE(player.Sees("Gathering"));
  // On a PC the newest opens beside the list, which reads it.
  EXPECT_EQ(tab->GetNotificationsCount(), GetParam() == BuildKind::Pc ? 44u : 45u);
  EXPECT_GE(ExpectTimesOverTheirDays(player), 5) << "a time over the day of each battle report";
  // These marches brought nothing home: the report opened beside the list shows no empty block of trophies.
  if (GetParam() == BuildKind::Pc) EXPECT_FALSE(player.Sees("Trophies"));
  player.Picture("MailReports");

  NextPage(player, *tab);
  EXPECT_EQ(tab->Items().size(), 41u);
  NextPage(player, *tab);
  EXPECT_EQ(tab->Items().size(), 45u) << "the last page, without a loader";
  EXPECT_FALSE(player.Sees("Show more"));
  // On a PC the reading of the report shown beside the list asks again for what is listed.
  if (GetParam() == BuildKind::Phone) EXPECT_EQ(player.CallsOf("GetReports"), 3);
  std::vector<std::uint64_t> ids = Listed(*tab);
  EXPECT_TRUE(std::ranges::is_sorted(ids, std::ranges::greater{}));
  EXPECT_EQ(std::set<std::uint64_t>(ids.begin(), ids.end()).size(), 45u);
}

TEST_P(MailJourney, CheckedReportsAreDeletedAndTheNextPageSkipsNone) {
  Player player = OpenMail(45);
  player.Tap("Mail");
  player.Frames(kSettle);
  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  EXPECT_FALSE(player.Sees("Checked:")) << "no check mode yet";
  // On a PC the report shown beside the list, the newest at first, also names its place: another is shown.
  if (GetParam() == BuildKind::Pc) {
    player.Tap(At(40));
    player.Frames(kSettle);
  }

  for (int index : {44, 43, 42}) player.TapBeside(At(index), "CheckReport");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Checked:"));
  EXPECT_EQ(tab->CheckedCount(), "3");
  EXPECT_TRUE(tab->CanMarkAsRead());
  player.Picture("MailReportsChecked");
  EXPECT_GE(ExpectKitCheckBoxes(player), 4) << "the rows' boxes and the one to check all";

  // A refused delete shows the server's error and keeps the checks.
  Server().Refuse("DeleteReports", ErrorMessageId::OperationNotAllowed);
  player.Tap("MailRemove");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("You are not allowed to do that."));
  player.Tap("Ok");
  player.Frames(kSettle);
  Server().ClearFaults();
  EXPECT_EQ(tab->CheckedCount(), "3");
  EXPECT_EQ(tab->Items().size(), 21u);

  player.Tap("MailRemove");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "0");
  EXPECT_FALSE(tab->CanRemove());
  EXPECT_TRUE(player.Sees("Checked:")) << "the check mode stays until it is left";
  EXPECT_FALSE(player.Sees(At(44)));
  // The counts changed, so the list asked again for as many as it shows: the next three came up.
  EXPECT_EQ(tab->Items().size(), 21u);

  NextPage(player, *tab);
  NextPage(player, *tab);
  const std::vector<std::uint64_t> ids = Listed(*tab);
  EXPECT_EQ(ids.size(), 42u) << "every report left, none skipped";
  EXPECT_EQ(tab->Items().size(), 42u);
  for (std::uint64_t gone : {45u, 44u, 43u}) EXPECT_EQ(std::ranges::count(ids, gone), 0) << gone;
  EXPECT_EQ(ids.back(), 1u);

  // Check all, mark as read, and leave the check mode.
  tab->_infiniteScroll->GoToListItem(0);
  player.Frames(4);
  player.Tap("CheckAll");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "42");
  player.Tap("MailMarkAsRead");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "0");
  EXPECT_EQ(Game::State().ReportsManager().UnreadReports(), 0u) << "the server's count, pushed";
  EXPECT_TRUE(std::ranges::all_of(Game::State().ReportsManager().PersonalReportsCache(),
                                  [](const auto& report) { return report->IsRead; }));
  player.Tap("MailCancel");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Checked:"));
  player.Picture("MailReportsRead");
}

// Each of the mail's tabs wears a picture of its own: the player's letters are not the game's messages.
TEST_P(MailJourney, EachTabWearsAPictureOfItsOwn) {
  Player player = OpenMail(1);
  player.Tap("Mail");
  player.Frames(kSettle);
  std::map<std::string, std::string> pictures;
  for (const auto& marker : player.Stage().FindObjectsOfType<TabMarker>()) {
    if (!marker->Object().ActiveInHierarchy()) continue;
    pictures[marker->Caption()] = marker->Icon();
    // The picture reads beside its caption: at least as tall as the caption's line, where it stood smaller than it.
    auto caption = marker->GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(caption && marker->iconObject);
    EXPECT_GE(marker->iconObject->Transform().Size().y, 1.3f * caption->FontSize()) << marker->Caption();
  }
  ASSERT_EQ(pictures.size(), 3u) << "the battles, the messages and the contacts";
  std::set<std::string> distinct;
  for (const auto& [caption, picture] : pictures) {
    EXPECT_FALSE(picture.empty()) << caption;
    EXPECT_TRUE(distinct.insert(picture).second) << caption << " wears " << picture << " as another tab does";
  }
  player.Picture("MailTabs");
}

TEST_P(MailJourney, AReportThatArrivesComesOnTop) {
  Player player = OpenMail(3);
  player.Tap("Mail");
  player.Frames(kSettle);
  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->Items().size(), 3u) << "no loader for a short list";

  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::ReportStore::Add(owner, Gathering(7, world.Now().Ticks()), pushes);
  });
  player.Frames(kSettle);
  ASSERT_EQ(tab->Items().size(), 4u);
  EXPECT_EQ(Listed(*tab).front(), 4u);
  EXPECT_TRUE(player.Sees(At(7)));
}

TEST_P(MailJourney, AnEmptyMailboxSaysSoOnBothLists) {
  Player player = OpenMail(0);
  player.Tap("Mail");
  player.Frames(kSettle);
  player.Tap("Battles");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("No reports yet."));
  player.Picture("MailReportsEmpty");
  player.Tap("Messages");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("No messages yet."));
  player.Picture("MailSystemReportsEmpty");
}

// The mail is a wide window: in a PC window of 1100 × 800, where the HUD stacks its top bar, the wide window's
// canvas draws smaller and the window still stands below the bar's resources, where the room kept above it was
// reckoned on the canvas before.
TEST_P(MailJourney, InANarrowPcWindowTheMailStandsBelowTheStackedTopBar) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the stacked top bar is the PC's";
  Player player = OpenMail(0);
  player.Reshape(1100, 800);
  player.Tap("Mail");
  player.Frames(kSettle);
  player.Tap("Battles");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("No reports yet."));
  const auto shell = player.Stage().FindObjectOfType<WindowShell>();
  const auto resources = player.Stage().FindObjectOfType<ResourcesUIPanel>();
  ASSERT_TRUE(shell && resources);
  EXPECT_LE(ScreenPixels(shell->Object()).Top(), ScreenPixels(resources->Object()).y + 0.5f)
      << "the window lies over the top bar's resources";
  player.Picture("MailNarrow");
}

TEST_P(MailJourney, SystemReportsShowTheirKindsAndPlainTexts) {
  Player player = OpenMail(0);
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    for (const auto& report : SystemReports(world.Now().Ticks())) sandbox::ReportStore::Add(owner, report, pushes);
  });
  player.Frames(kSettle);
  player.Tap("Mail");
  player.Frames(kSettle);
  player.Tap("Messages");
  player.Frames(kSettle);
  auto tab = Tab(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->Items().size(), 5u);
  // On a PC the newest opens beside the list, which reads it.
  EXPECT_EQ(tab->GetNotificationsCount(), GetParam() == BuildKind::Pc ? 4u : 5u);
  for (const char* shown : {"Alliance invitation", "You are invited to join the alliance", "Member left",
                            "Garrick has left your alliance.", "New rank", "Treasurer", "Event results"}) {
    EXPECT_TRUE(player.Sees(shown)) << shown << ::testing::PrintToString(player.Screen());
  }
  // A player's subject is shown as written: neither markup nor a format.
  const auto screen = player.Screen();
  EXPECT_TRUE(std::ranges::any_of(screen, [](const std::string& text) {
    return text.find("dawn</b> {0}") != std::string::npos || text.find("dawn<\u2060/b> {\u20600}") != std::string::npos;
  })) << ::testing::PrintToString(screen);
  EXPECT_GE(ExpectTimesOverTheirDays(player), 5) << "a time over the day of each report";
  EXPECT_GE(ExpectPreviewsReachTheirDays(player), 5) << "each report's message across its row";
  player.Picture("MailSystemReports");

  // A message opens under a title that calls it one, where it was headed "Report" like a battle's.
  if (GetParam() == BuildKind::Phone) {
    player.Tap("Alliance invitation");
    player.Frames(kSettle);
    ASSERT_TRUE(ShownScreen<SystemReportInfoTab>(player));
    EXPECT_EQ(player.Screen().front(), "Message") << ::testing::PrintToString(player.Screen());
  }
}

// The mail opens on the first of its lists that holds something unread (the battles when none does), rather than on
// an empty list of battles while the messages or a letter wait. A new player has a lord's letter unread.
TEST_P(MailJourney, OpensOnTheFirstListWithSomethingUnread) {
  Player player = OpenMail(0);
  const auto opened = [&] {
    player.Tap("Mail");
    player.Frames(kSettle);
    auto* window = dynamic_cast<GenericWindow*>(player.Screens()->GetCurrentController());
    const auto tab = window ? window->GetCurrentTab() : engine::Handle<orbisk::Tab>();
    // The PC's lists are the standalone tabs, each with its report beside it.
    std::string name = tab ? tab->ClassName() : "none";
    if (const auto standalone = name.find("Standalone"); standalone != std::string::npos) name.erase(standalone, 10);
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    return name;
  };
  EXPECT_EQ(opened(), "MailContactsTab") << "only a letter unread";
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    for (const auto& report : SystemReports(world.Now().Ticks())) sandbox::ReportStore::Add(owner, report, pushes);
  });
  player.Frames(kSettle);
  EXPECT_EQ(opened(), "MailsSystemReportsTab") << "only messages unread";
  Report(player, 1);
  player.Frames(kSettle);
  EXPECT_EQ(opened(), "MailsReportsTab") << "a battle report unread too";
}

// A report of a kind that has no layout (5 is none of the game's) is listed as a report at the player's city and opens
// with its time only; neither names a text that does not exist.
TEST_P(MailJourney, AReportOfAKindWithoutALayoutListsAndOpens) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    ReportWrapper odd;
    odd.UtcTicks = world.Now().Ticks();
    odd.ReportKind = 5;
    sandbox::ReportStore::Add(owner, odd, pushes);
  });
  player.Frames(kSettle);
  player.Tap("Mail");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Report"));
  // On a PC the newest report stands beside the list by itself.
  if (GetParam() == BuildKind::Phone) {
    player.Tap("X: 100, Y: 100");
    player.Frames(kSettle);
  }
  EXPECT_TRUE(ShownScreen<PersonalReportInfoTab>(player));
  player.Picture("PersonalReportInfoWithoutLayout");
}

ORBISK_JOURNEY_KINDS(MailJourney);

}  // namespace
}  // namespace orbisk::journeys
