// The texts and icons of system reports: one table over the kinds, plain and in colour, and the names of other
// players kept out of the markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icons_fake_sprites.h"
#include "model/format/data_format_ex.h"
#include "model/players/alliance_ex.h"
#include "model/reports/report_wrapper_ex.h"
#include "support/log_capture.h"
#include "test_texts.h"

namespace orbisk {
namespace {

using K = ReportKind;

Ref<UserInfoCropped> User(std::string name) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserName = std::move(name);
  return user;
}

Ref<AllianceInfo> Alliance(std::string name, std::string tag) {
  auto alliance = MakeRef<AllianceInfo>();
  alliance->AllianceName = std::move(name);
  alliance->AllianceTag = std::move(tag);
  return alliance;
}

// Builds a report of the given kind and lets fill add the payload that belongs to it. Without fill
// the report has a kind but no payload, which is enough for kinds whose text or icon needs no
// values. The fill runs before this returns, so callers may capture their locals by reference.
Ref<ReportWrapperWithId> Report(K kind, const std::function<void(ReportWrapper&)>& fill = {}) {
  auto report = MakeRef<ReportWrapperWithId>();
  report->Report = MakeRef<ReportWrapper>();
  report->Report->ReportKind = static_cast<std::int32_t>(kind);
  if (fill) fill(*report->Report);
  return report;
}

Ref<ReportWrapperWithId> RankChange(std::vector<AllianceMemberRole> roles) {
  return Report(K::AllianceRankChangedReportKind, [&](ReportWrapper& r) {
    r.AllianceRankChangedReport = MakeRef<AllianceRankChangedReport>();
    r.AllianceRankChangedReport->NewRank = AllianceMemberRank::General;
    // The roles are stored as plain numbers. An empty list selects the short term, "Now {0}"; a
    // list with entries selects the Full term, even when none of its roles has a name to show.
    for (auto role : roles) r.AllianceRankChangedReport->AllianceMemberRoles.push_back(static_cast<std::int32_t>(role));
  });
}

Ref<ReportWrapperWithId> ChiefReport(AllianceMembershipChangeKind action) {
  return Report(K::ChiefReportMembershipChanged, [&](ReportWrapper& r) {
    r.AllianceMembershipChangeReportForChief = MakeRef<AllianceMembershipChangeReportForChief>();
    // Chief reports share one report kind, so the text and the icon are chosen by this action: an
    // expelled member reads ChiefReport_UserExpelled_Desc.
    r.AllianceMembershipChangeReportForChief->ActionKind = action;
    r.AllianceMembershipChangeReportForChief->TargetUser = User("Rook");
  });
}

struct SystemReports : ::testing::Test {
  LogCapture log;
  // Several templates have no space beside their placeholder, because the coloured form puts line
  // breaks there; the plain form joins the words directly, as in "Bossleads now". WarmongerRole
  // has no term here, which lets the rank cases check that a role without a name is dropped from
  // the list.
  TestTexts texts{{{"en", R"({
    "PersonalEventGoalReportKind_Desc": "{0} points for {1}", "ResourcesGoal_Name": "gathering",
    "PersonalLadderWinReportKind_Desc": "{0} points, place {1}, {2}",
    "AllianceJoinedReportKind_Name": "Joined", "AllianceJoinedReportKind_Desc": "You joined{0}",
    "AllianceDisbandReportKind_Desc": "Gone:{0}", "AllianceExpelledFromReportKind_Desc": "{0}was expelled from{1}",
    "AllianceChiefChangedReportKind_Desc": "{0}leads now", "AllianceRankChangedReportKind_Desc": "Now {0}",
    "AllianceRankChangedReportKindFull_Desc": "Now {0}: {1}", "General_NameSingle": "General",
    "Role_TreasurerRole_Name": "Treasurer", "Role_RecruiterRole_Name": "Recruiter",
    "AllianceHallLostReportKind_Desc": "Lost{0}", "AllianceHall4_Name": "Stone Hall",
    "SatelliteCapturedReportKind_Desc": "Captured", "WelcomeBackReportKind_Desc": "Welcome back",
    "ChiefReport_UserExpelled_Desc": "Expelled{0}", "5_Name": "Five"})"}}};
  ReportViewer viewer{.Me = User("Me")};
  // Declared after viewer because it is built from it. The icon test sets viewer.Icons later and
  // expects reports to use it, so reports has to see this same viewer and not a copy.
  ReportWrapperEx reports{viewer};
};

TEST_F(SystemReports, DescriptionsPutTheirValuesInPlainOrColoured) {
  // The colour put around each inserted value. The expected strings are assembled from it, so a
  // case shows exactly where a value begins and ends.
  const std::string v = "<color=#F1E2B4FF>";
  const std::string e = "</color>";
  const std::string alliance = AllianceEx::GetNameWithTag(Alliance("Wolves", "WLF"));
  // Expected numbers come from the same formatter the reports are expected to use, so these cases
  // check where a number goes and not how its digits are grouped.
  const std::string points = DataFormatEx::ToCommaString(std::int64_t{12345});
  const std::string score = DataFormatEx::ToCommaString(std::uint64_t{1000});
  struct Case {
    Ref<ReportWrapperWithId> report;
    std::string plain;
    std::string colored;
  };
  auto hall = MakeRef<AllianceHallInfoCropped>();
  hall->HallId = MakeRef<AllianceHallId>();
  // The id becomes part of the term key: 4 reads AllianceHall4_Name, "Stone Hall".
  hall->HallId->Id = 4;
  const std::vector<Case> cases = {
      {Report(K::PersonalEventGoalReportKind,
              [](ReportWrapper& r) {
                r.LadderEventReport = MakeRef<LadderEventGoalReport>();
                // No goal is set, and the default one reads ResourcesGoal_Name, hence "gathering"
                // in the expected text. The ladder win case below gets its last value the same
                // way.
                r.LadderEventReport->PassedPoints = 12345;
              }),
       points + " points for gathering", v + points + e + " points for " + v + "gathering" + e},
      {Report(K::PersonalLadderWinReportKind,
              [](ReportWrapper& r) {
                r.LadderWinReport = MakeRef<LadderEventWinReport>();
                r.LadderWinReport->TotalScore = 1000;
                r.LadderWinReport->Position = 3;
              }),
       score + " points, place 3, gathering",
       v + score + e + " points, place " + v + "3" + e + ", " + v + "gathering" + e},
      {Report(K::AllianceJoinedReportKind,
              [](ReportWrapper& r) {
                r.AllianceJoinedReport = MakeRef<AllianceJoinedReport>();
                r.AllianceJoinedReport->AllianceInfo = Alliance("Wolves", "WLF");
              }),
       "You joined" + alliance, "You joined\n" + v + alliance + e},
      {Report(K::AllianceDisbandReportKind,
              [](ReportWrapper& r) {
                r.AllianceDisbandReport = MakeRef<AllianceDisbandReport>();
                // Here the coloured value has a line break on both sides, while the joined report
                // above has one only before it. The breaks depend on the kind of report, not on
                // the template.
                r.AllianceDisbandReport->AllianceName = "Wolves";
              }),
       "Gone:Wolves", "Gone:\n" + v + "Wolves" + e + "\n"},
      {Report(K::AllianceExpelledFromReportKind,
              [](ReportWrapper& r) {
                r.AllianceExpelledFromReport = MakeRef<AllianceExpelledFromReport>();
                // The report carries only the alliance; the name in front is the viewer's own,
                // "Me" from the fixture.
                r.AllianceExpelledFromReport->Alliance = Alliance("Wolves", "WLF");
              }),
       "Mewas expelled from" + alliance, v + "Me" + e + "\nwas expelled from\n" + v + alliance + e},
      {Report(K::AllianceChiefChangedReportKind,
              [](ReportWrapper& r) {
                r.AllianceChiefChangedReport = MakeRef<AllianceChiefChangedReport>();
                r.AllianceChiefChangedReport->NewChiefInfo = User("Boss");
              }),
       "Bossleads now", v + "Boss" + e + "\nleads now"},
      {Report(K::AllianceMembersMessageReportKind,
              [](ReportWrapper& r) {
                r.AllianceMembersMessageReport = MakeRef<AllianceMembersMessageReport>();
                // The subject is the whole description: it fills no template and gets no colour,
                // so both forms are equal.
                r.AllianceMembersMessageReport->Subject = "Meet at dawn";
              }),
       "Meet at dawn", "Meet at dawn"},
      {RankChange({}), "Now General", "Now " + v + "General" + e},
      {RankChange(
           {AllianceMemberRole::TreasurerRole, AllianceMemberRole::WarmongerRole, AllianceMemberRole::RecruiterRole}),
       "Now General: Treasurer, Recruiter", "Now " + v + "General" + e + ": Treasurer, Recruiter"},
      {RankChange({AllianceMemberRole::WarmongerRole}), "Now General: ", "Now " + v + "General" + e + ": "},
      {Report(K::AllianceHallLostReportKind,
              [&](ReportWrapper& r) {
                r.AllianceHallOwnerChangedReport = MakeRef<AllianceHallOwnerChangedReport>();
                // A lost hall colours the whole sentence as well as the value, so the tags nest:
                // the value's closing tag comes first, then a line break, then the closing tag of
                // the sentence.
                r.AllianceHallOwnerChangedReport->CurrentAHInfo = hall;
              }),
       "LostStone Hall", "<color=#BD543FFF>Lost\n" + v + "Stone Hall" + e + "\n" + e},
      {Report(K::SatelliteCapturedReportKind), "Captured", "<color=#B9D35DFF>Captured" + e},
      {ChiefReport(AllianceMembershipChangeKind::UserExpelled), "ExpelledRook", "Expelled\n" + v + "Rook" + e + "\n"},
      {Report(K::WelcomeBackReportKind), "Welcome back", "Welcome back"},
  };
  for (const auto& c : cases) {
    const auto what = "kind " + std::to_string(c.report->Report->ReportKind);
    // The raw markup is compared, so a missing tag or a misplaced line break fails the case even
    // where the visible words are right.
    EXPECT_EQ(reports.GetLocalizedDescription(*c.report, false).Markup(), c.plain) << what;
    EXPECT_EQ(reports.GetLocalizedDescription(*c.report, true).Markup(), c.colored) << what;
  }
  EXPECT_EQ(ReportWrapperEx::GetLocalizedString(K::AllianceJoinedReportKind), "Joined");
  // The value 5 is looked up by its number, under the key "5_Name".
  EXPECT_EQ(ReportWrapperEx::GetLocalizedString(static_cast<K>(5)), "Five");
}

TEST_F(SystemReports, OtherPlayersTextNeverBecomesMarkup) {
  const auto chief = Report(K::AllianceChiefChangedReportKind, [](ReportWrapper& r) {
    r.AllianceChiefChangedReport = MakeRef<AllianceChiefChangedReport>();
    // The name holds both a tag and a format item, so it would show up if either the parser or a
    // later formatting step took it as its own.
    r.AllianceChiefChangedReport->NewChiefInfo = User("<color=red>{0}");
  });
  const auto subject = Report(K::AllianceMembersMessageReportKind, [](ReportWrapper& r) {
    r.AllianceMembersMessageReport = MakeRef<AllianceMembersMessageReport>();
    r.AllianceMembersMessageReport->Subject = "<b>free gold</b>";
  });
  for (bool color : {false, true}) {
    const auto name = reports.GetLocalizedDescription(*chief, color);
    EXPECT_EQ(name.Markup().find("<color=red>"), std::string::npos) << color;
    // A search and not an equality, since the template's words surround the name, and with colour
    // on the report's own tags do too. After unescaping, the name must be there in full.
    EXPECT_NE(RichText::Unescape(name.Markup()).find("<color=red>{0}"), std::string::npos) << color;
    const auto text = reports.GetLocalizedDescription(*subject, color);
    EXPECT_EQ(text.Markup().find("<b>"), std::string::npos);
    // Equality holds for both values of color because a subject is shown without any tags of the
    // report's own.
    EXPECT_EQ(RichText::Unescape(text.Markup()), "<b>free gold</b>");
  }
}

TEST_F(SystemReports, IconsByKind) {
  // The fake holds just these sprite names. None of them belongs to a captured satellite, which
  // the last check relies on.
  test::FakeSprites sprites(
      {"26_huma_campaign", "clan_icon_disband", "clan_icon_admission", "mail_icon_mail", "ah_stat"});
  IconPreloader icons(sprites);
  // icons is local to this test, so the pointer serves only for the calls made in this body.
  viewer.Icons = &icons;
  struct Case {
    Ref<ReportWrapperWithId> report;
    std::string sprite;
  };
  // The last two cases have the same report kind and differ only in their action, which decides
  // between the admission and the disband sprite.
  const std::vector<Case> cases = {
      {Report(K::PersonalEventGoalReportKind), "26_huma_campaign"},
      {Report(K::AllianceDisbandReportKind), "clan_icon_admission"},
      {Report(K::AllianceHallConqueredReportKind), "ah_stat"},
      {Report(K::AllianceHallLostReportKind), "mail_icon_mail"},
      {Report(K::ChatBanReportKind), "mail_icon_mail"},
      {ChiefReport(AllianceMembershipChangeKind::UserJoined), "clan_icon_admission"},
      {ChiefReport(AllianceMembershipChangeKind::UserExpelled), "clan_icon_disband"},
  };
  for (const auto& c : cases) {
    const auto* sprite = reports.GetSystemReportIcon(*c.report);
    // An assertion that stops the test, because the next line reads the last requested name, and
    // there may be none if no sprite was asked for.
    ASSERT_NE(sprite, nullptr) << c.sprite;
    // Only the last request counts, so the lookup may try other names before it settles on this
    // one.
    EXPECT_EQ(sprites.Asked.back(), c.sprite);
  }
  EXPECT_EQ(reports.GetSystemReportIcon(*Report(K::SatelliteCapturedReportKind)), nullptr) << "art without it";
}

}  // namespace
}  // namespace orbisk
