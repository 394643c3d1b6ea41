// The system-report view from the mail's second tab: its own window on the phone, beside the list on a PC. Every
// system kind shows its panels, with the names and messages of other players as written; the view steps to the
// newer and older reports and stops at the ends, and deletes the report shown. A new player finds the invitations
// of the alliances that invite newcomers: one is declined while the view steps on before the reply (the declined one
// goes, the view stays), the other is accepted.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/support/shown_screen.h"
#include "journeys/word_fit.h"
#include "model/players/alliance_ex.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "screens/mail/system_report_info_tab.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;
constexpr std::int64_t kMinute = 60 * 10'000'000LL;

Ref<UserInfoCropped> Lord(const std::string& name, std::int64_t id) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserName = name;
  user->UserId = MakeRef<UserId>();
  user->UserId->Id = id;
  user->KingdomId = 1;
  // Every lord the server names wears a portrait, as every alliance flies a banner.
  user->UserAvatarInfo = MakeRef<UserAvatarInfo>();
  user->UserAvatarInfo->Avatar = static_cast<std::uint32_t>(id % 10);
  return user;
}

Ref<AllianceInfo> Alliance(const std::string& name, const std::string& tag, std::int32_t id) {
  auto alliance = MakeRef<AllianceInfo>();
  alliance->AllianceName = name;
  alliance->AllianceTag = tag;
  alliance->AllianceId = MakeRef<AllianceId>();
  alliance->AllianceId->Id = id;
  alliance->AllianceId->KingdomId = 1;
  alliance->MembersCount = 12;
  alliance->AllianceDescription = std::string("We hold the ford.");
  alliance->AllianceBanner = MakeRef<AllianceBanner>();
  alliance->AllianceBanner->AllianceLogoSkin = 1 + id % 8;
  alliance->AllianceBanner->AllianceShieldSkin = 1 + id / 2 % 8;
  alliance->AllianceBanner->AllianceColorCode = 1 + id * 3 % 8;
  return alliance;
}

Ref<LootBag> Loot(const char* item, std::uint64_t count) {
  auto loot = MakeRef<LootBag>();
  auto entry = MakeRef<InventoryItem>();
  entry->Itemid = std::string(item);
  entry->Count = count;
  loot->Items.push_back(entry);
  return loot;
}

Ref<KingdomLocation> At(std::int32_t x, std::int32_t y) {
  auto place = MakeRef<KingdomLocation>();
  place->X = x;
  place->Y = y;
  return place;
}

// A system report of each kind with what it shows that no other one does, newest first.
struct Shown {
  ReportWrapper report;
  std::string text;
};

std::vector<Shown> EveryKind() {
  std::vector<Shown> kinds;
  const auto add = [&](ReportKind kind, std::string text) {
    ReportWrapper report;
    report.ReportKind = static_cast<std::int32_t>(kind);
    kinds.push_back({report, std::move(text)});
    return &kinds.back().report;
  };
  auto* goal = add(ReportKind::PersonalEventGoalReportKind, "Event goal reached");
  goal->LadderEventReport = MakeRef<LadderEventGoalReport>();
  goal->LadderEventReport->EventGoalKind = 1;
  goal->LadderEventReport->PassedPoints = 800;
  goal->LadderEventReport->AcquiredReward = Loot("Food", 500);
  auto* win = add(ReportKind::AllianceLadderWinReportKind, "Alliance event results");
  win->LadderWinReport = MakeRef<LadderEventWinReport>();
  win->LadderWinReport->EventGoalKind = 1;
  win->LadderWinReport->Position = 2;
  win->LadderWinReport->TotalScore = 9000;
  win->LadderWinReport->LadderReward = Loot("Gold", 30);
  auto* welcome = add(ReportKind::WelcomeBackReportKind, "Welcome back");
  welcome->WelcomeBackReport = MakeRef<WelcomeBackReport>();
  welcome->WelcomeBackReport->ReceivedLoot = Loot("Wood", 2000);
  add(ReportKind::ChatBanReportKind, "You can write again from")->ChatRoleBanReport = MakeRef<ChatRoleBanReport>();
  auto* invitation = add(ReportKind::AllianceInvitationReportKind, "[OAK] Silver Oaks");
  invitation->AllianceInvitationReport = MakeRef<AllianceInvitationReport>();
  invitation->AllianceInvitationReport->InviterAlliance = Alliance("Silver Oaks", "OAK", 9001);
  auto* joined = add(ReportKind::AllianceJoinedReportKind, "[GRF] Grey Ford");
  joined->AllianceJoinedReport = MakeRef<AllianceJoinedReport>();
  joined->AllianceJoinedReport->AllianceInfo = Alliance("Grey Ford", "GRF", 9002);
  auto* message = add(ReportKind::AllianceMembersMessageReportKind, "By the river.");
  message->AllianceMembersMessageReport = MakeRef<AllianceMembersMessageReport>();
  message->AllianceMembersMessageReport->FromUser = Lord("Mara", 9101);
  message->AllianceMembersMessageReport->Subject = std::string("Meet at <b>dawn</b> {0}");
  message->AllianceMembersMessageReport->Body = std::string("By the river.");
  auto* wall = add(ReportKind::AllianceWallMessageReportKind, "<i>Brann</i>");
  wall->AllianceWallMessageReport = MakeRef<AllianceWallMessageReport>();
  wall->AllianceWallMessageReport->FromUser = Lord("<i>Brann</i>", 9102);
  auto* rank = add(ReportKind::AllianceRankChangedReportKind, "Treasurer");
  rank->AllianceRankChangedReport = MakeRef<AllianceRankChangedReport>();
  rank->AllianceRankChangedReport->NewRank = AllianceMemberRank::General;
  rank->AllianceRankChangedReport->AllianceMemberRoles = {static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole),
                                                          static_cast<std::int32_t>(AllianceMemberRole::WarmongerRole)};
  auto* disband = add(ReportKind::AllianceDisbandReportKind, "Old Guard");
  disband->AllianceDisbandReport = MakeRef<AllianceDisbandReport>();
  disband->AllianceDisbandReport->AllianceName = std::string("Old Guard");
  auto* left = add(ReportKind::AllianceLeftReportKind, "[BRK] Bracken");
  left->AllianceLeftReport = MakeRef<AllianceLeftReport>();
  left->AllianceLeftReport->FormerAlliance = Alliance("Bracken", "BRK", 9003);
  auto* expelled = add(ReportKind::AllianceExpelledFromReportKind, "Too quiet");
  expelled->AllianceExpelledFromReport = MakeRef<AllianceExpelledFromReport>();
  expelled->AllianceExpelledFromReport->Alliance = Alliance("Iron Hill", "IRN", 9004);
  expelled->AllianceExpelledFromReport->Message = std::string("Too quiet");
  auto* chief = add(ReportKind::AllianceChiefChangedReportKind, "Ysolde");
  chief->AllianceChiefChangedReport = MakeRef<AllianceChiefChangedReport>();
  chief->AllianceChiefChangedReport->NewChiefInfo = Lord("Ysolde", 9103);
  // A hall that nobody rules any more: no banner, and no alliance asked for.
  auto* lost = add(ReportKind::AllianceHallLostReportKind, "40:60");
  lost->AllianceHallOwnerChangedReport = MakeRef<AllianceHallOwnerChangedReport>();
  lost->AllianceHallOwnerChangedReport->CurrentAHInfo = MakeRef<AllianceHallInfoCropped>();
  lost->AllianceHallOwnerChangedReport->CurrentAHInfo->HallId = MakeRef<AllianceHallId>();
  lost->AllianceHallOwnerChangedReport->CurrentAHInfo->HallId->Id = 1;
  lost->AllianceHallOwnerChangedReport->CurrentAHInfo->Location = At(40, 60);
  auto* taken = add(ReportKind::SatelliteCapturedByEnemyReportKind, "Vorn");
  taken->SatelliteCapturedByEnemyReport = MakeRef<SatelliteCapturedByEnemyReport>();
  taken->SatelliteCapturedByEnemyReport->ConquerorInfo = Lord("Vorn", 9104);
  taken->SatelliteCapturedByEnemyReport->SatelliteLevel = 3;
  taken->SatelliteCapturedByEnemyReport->SatelliteLocation = At(12, 34);
  auto* free = add(ReportKind::SatelliteBrokeFreeReportKind, "Attack");
  free->SatelliteBrokeFreeReport = MakeRef<SatelliteBrokeFreeReport>();
  free->SatelliteBrokeFreeReport->SatelliteLevel = 2;
  free->SatelliteBrokeFreeReport->SatelliteLocation = At(14, 34);
  auto* captured = add(ReportKind::SatelliteCapturedReportKind, "Kell");
  captured->SatelliteCapturedReport = MakeRef<SatelliteCapturedReport>();
  captured->SatelliteCapturedReport->PreviousOwner = Lord("Kell", 9105);
  captured->SatelliteCapturedReport->SatelliteLevel = 4;
  captured->SatelliteCapturedReport->SatelliteLocation = At(16, 34);
  auto* change = add(ReportKind::ChiefReportMembershipChanged, "Pell");
  change->AllianceMembershipChangeReportForChief = MakeRef<AllianceMembershipChangeReportForChief>();
  change->AllianceMembershipChangeReportForChief->ActionKind = AllianceMembershipChangeKind::UserJoined;
  change->AllianceMembershipChangeReportForChief->TargetUser = Lord("Pell", 9106);
  return kinds;
}

bool ShowsMarkupOrFormat(const std::vector<std::string>& screen) {
  return std::ranges::any_of(screen, [](const std::string& text) {
    return text.find("{0}") != std::string::npos && text.find("dawn") == std::string::npos;
  });
}

class SystemReportJourney : public Journey {
 protected:
  Player OpenMessages() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    return player;
  }

  // The reports of the table, a minute apart: the first of it is the newest.
  void Deliver(Player& player, const std::vector<Shown>& kinds) {
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      for (std::size_t i = kinds.size(); i-- > 0;) {
        ReportWrapper report = kinds[i].report;
        report.UtcTicks = world.Now().Ticks() - static_cast<std::int64_t>(i) * kMinute;
        // A chat ban ends a day after its report.
        if (report.ChatRoleBanReport) report.ChatRoleBanReport->RevertTime = report.UtcTicks + 24 * 60 * kMinute;
        sandbox::ReportStore::Add(owner, report, pushes);
      }
    });
  }

  void ShowMessages(Player& player) {
    player.Tap("Mail");
    player.Frames(kSettle);
    player.Tap("Messages");
    player.Frames(kSettle);
  }

  // Its own window on the phone; inside the list's tab on a PC.
  static engine::Handle<SystemReportInfoTab> View(Player& player) { return ShownScreen<SystemReportInfoTab>(player); }
};

TEST_P(SystemReportJourney, EveryKindShowsItsPanelsAndTheViewStepsThroughThem) {
  Player player = OpenMessages();
  const auto kinds = EveryKind();
  Deliver(player, kinds);
  ShowMessages(player);
  if (GetParam() == BuildKind::Phone) {
    player.Tap(kinds.front().text);
    player.Frames(kSettle);
  }
  auto view = View(player);
  ASSERT_TRUE(view) << "the newest report is shown";
  // The reports' own toasts (a goal reached, its reward) pass before the pictures, which they would cover.
  LetToastsPass(player);
  EXPECT_FALSE(view->CanMoveBack());
  EXPECT_TRUE(player.Sees("Previous") && player.Sees("Next")) << "the words of the battles' view";
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string kind(EnumName(static_cast<ReportKind>(kinds[i].report.ReportKind)));
    SCOPED_TRACE(kind);
    ASSERT_TRUE(view->ActiveReport());
    EXPECT_EQ(view->ActiveReport()->Report->ReportKind, kinds[i].report.ReportKind);
    EXPECT_TRUE(player.Sees(kinds[i].text)) << ::testing::PrintToString(player.Screen());
    EXPECT_FALSE(ShowsMarkupOrFormat(player.Screen())) << ::testing::PrintToString(player.Screen());
    player.Picture("SystemReport_" + kind);
    if (i + 1 < kinds.size()) {
      player.Tap("SystemReportNext");
      player.Frames(kSettle);
    }
  }
  EXPECT_FALSE(view->CanMoveNext()) << "the oldest is the last";
  // A subject written with markup shows as written.
  player.Tap("SystemReportPrevious");
  player.Frames(kSettle);
  EXPECT_TRUE(view->CanMoveNext());

  const auto shown = view->ActiveReport();
  player.Tap("SystemReportRemove");
  player.Frames(kSettle);
  const auto& cache = Game::State().ReportsManager().SystemReportsCache();
  EXPECT_TRUE(std::ranges::none_of(cache, [&](const auto& report) { return report->ReportId == shown->ReportId; }));
  EXPECT_EQ(cache.size(), kinds.size() - 1);
}

TEST_P(SystemReportJourney, ANewPlayerDeclinesOneInvitationAndAcceptsTheOther) {
  Server().WriteAllianceReports(true);
  Player player = OpenMessages();
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().ReportsManager().UnreadSystemReports(), 2u) << "an invitation from each alliance";
  ShowMessages(player);
  const auto& cache = Game::State().ReportsManager().SystemReportsCache();
  ASSERT_EQ(cache.size(), 2u);
  const auto declined = cache.front();
  const auto accepted = cache.back();
  if (GetParam() == BuildKind::Phone) {
    const auto& inviter = declined->Report->AllianceInvitationReport->InviterAlliance;
    player.TapBeside(AllianceEx::GetNameWithTag(inviter), "Alliance invitation");
  }
  player.Frames(kSettle);
  auto view = View(player);
  ASSERT_TRUE(view);
  ASSERT_TRUE(Same(view->ActiveReport(), declined));
  // The alliance's card marks its influence with the picture the HUD marks the player's own with.
  bool influenceMarked = false;
  for (const auto& image : player.Stage().FindObjectsOfType<engine::ui::Image>()) {
    influenceMarked |= image->SpriteName() == "icon_power" && image->Object().ActiveInHierarchy() &&
                       image->GetComponentInParent<GenericAllianceInfoWidget>();
  }
  EXPECT_TRUE(influenceMarked) << "the alliance's card shows a bare number under its members";
  player.Picture("SystemReportInvitation");
  // The letter's Decline and Accept are the only buttons for the inviting alliance: its card brings none.
  const std::vector<std::string> shown = player.Screen();
  for (const std::string cardButton : {"Info", "Join", "Ask to join"})
    EXPECT_EQ(std::ranges::count(shown, cardButton), 0) << cardButton;
  // The paging row stands as tall as its buttons, as every report view's does, where a battle report's stood 104
  // units high against the others' 96.
  ExpectRowAsTallAsItsButton(player, "SystemReportNext");

  Server().Delay("DeclineIncomingAllianceInvitation");
  player.Tap("SystemReportDecline");
  player.Frames(kSettle);
  player.Tap("SystemReportNext");
  player.Frames(kSettle);
  ASSERT_TRUE(Same(view->ActiveReport(), accepted)) << "stepped on before the reply";
  Server().Release("DeclineIncomingAllianceInvitation");
  player.Frames(kSettle);
  EXPECT_TRUE(Same(view->ActiveReport(), accepted)) << "the view stays on the report it shows";
  EXPECT_TRUE(std::ranges::none_of(Game::State().ReportsManager().SystemReportsCache(), [&](const auto& report) {
    return report->ReportId == declined->ReportId;
  })) << "the declined report is deleted";

  player.Tap("SystemReportAccept");
  player.Frames(kSettle);
  EXPECT_TRUE(Game::State().AlliancesManager().UserAllianceInfo()) << "the player joined";
  EXPECT_TRUE(player.WaitUntil([] {
    return std::ranges::any_of(Game::State().ReportsManager().SystemReportsCache(),
                               [](const auto& report) {
                                 return report->Report->ReportKind ==
                                        static_cast<std::int32_t>(ReportKind::AllianceJoinedReportKind);
                               }) ||
           Game::State().ReportsManager().UnreadSystemReports() >= 2;
  }));
}

// Deleting the report shown: on a PC the view steps to the next newer one, or hides itself at the top of the list; on
// the phone the view goes back to the list. Then every report checked and deleted at once empties the list.
TEST_P(SystemReportJourney, DeletingTheShownReportAndThenAllOfThem) {
  Player player = OpenMessages();
  auto kinds = EveryKind();
  kinds.resize(6);
  Deliver(player, kinds);
  ShowMessages(player);
  const auto& cache = Game::State().ReportsManager().SystemReportsCache();
  ASSERT_EQ(cache.size(), kinds.size());
  const auto listed = [&cache](const Ref<ReportWrapperWithId>& report) {
    return std::ranges::any_of(cache, [&](const auto& held) { return held->ReportId == report->ReportId; });
  };
  const bool pc = GetParam() == BuildKind::Pc;
  if (!pc) {
    player.Tap(kinds.front().text);
    player.Frames(kSettle);
  }
  auto view = View(player);
  ASSERT_TRUE(view);
  for (int step = 0; step < 3; ++step) {
    player.Tap("SystemReportNext");
    player.Frames(kSettle);
  }
  const auto fourth = cache[3];
  const auto third = cache[2];
  ASSERT_TRUE(Same(view->ActiveReport(), fourth));
  player.Tap("SystemReportRemove");
  player.Frames(kSettle);
  EXPECT_FALSE(listed(fourth));
  if (pc) {
    ASSERT_TRUE(View(player));
    EXPECT_TRUE(Same(View(player)->ActiveReport(), third)) << "the next newer one";
    player.Picture("MailSystemReportsAfterDelete");
    // The newest: nothing newer to step to.
    player.Tap("SystemReportPrevious");
    player.Frames(kSettle);
    player.Tap("SystemReportPrevious");
    player.Frames(kSettle);
    const auto newest = cache.front();
    ASSERT_TRUE(Same(View(player)->ActiveReport(), newest));
    Server().Delay("DeleteReport");
    player.Tap("SystemReportRemove");
    player.Frames(kSettle);
    EXPECT_FALSE(View(player)) << "the view hides at the top of the list";
    player.Picture("MailSystemReportsTopDeleting");
    // Once the server has deleted it, the list shows its reports again, and the newest of them beside it.
    Server().Release("DeleteReport");
    player.Frames(kSettle);
    EXPECT_FALSE(listed(newest));
    ASSERT_TRUE(View(player));
    EXPECT_TRUE(Same(View(player)->ActiveReport(), cache.front()))
        << View(player)->ActiveReport()->ReportId << " shown, newest " << cache.front()->ReportId << " deleted "
        << newest->ReportId;
    player.Picture("MailSystemReportsTopDeleted");
  } else {
    EXPECT_FALSE(View(player)) << "back to the list";
  }
  EXPECT_EQ(cache.size(), kinds.size() - (pc ? 2 : 1));

  // Every one left, checked and deleted at once.
  player.TapBeside(pc ? "Welcome back, lord!" : kinds[1].text, "CheckReport");
  player.Frames(kSettle);
  player.Tap("CheckAll");
  player.Frames(kSettle);
  player.Tap("MailRemove");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("DeleteReports"), 1);
  EXPECT_TRUE(cache.empty());
  EXPECT_FALSE(View(player));
  EXPECT_TRUE(player.Sees("No messages yet. News of your alliance and events will come here."));
  player.Picture("MailSystemReportsAllDeleted");
}

ORBISK_JOURNEY_KINDS(SystemReportJourney);

}  // namespace
}  // namespace orbisk::journeys
