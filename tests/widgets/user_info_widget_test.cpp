/*
 * Checks what a player's card, its alliance banner and the location links of reports show and do
 * for a full record, one without an alliance and none at all. The fixture supplies fixed texts, a
 * card with a banner below it and a sample record; a test hands the record to Init and then reads
 * the texts back. There is no player state and no UI manager here, so a dialog that would open
 * shows up as a warning in the log, and the tests count those warnings. Where the map matters, a
 * test plugs in an openMap that records each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/test_texts.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/report_side_info.h"
#include "ui/widgets/game/user_info_widget.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

struct UserInfoWidgetTest : WidgetsTest {
  // The expected strings come from these texts; the 7 in "Kingdom7_Name" matches the KingdomId
  // that Player() sets, which is how the card comes to say "Kingdom of Ash".
  TestTexts texts{{{"en", R"({"have_not_clan": "No alliance", "Kingdom7_Name": "Kingdom of Ash",
                              "LimboPlayerAway_Text": "Away",
                              "ErrorMessages": {"UserInAnotherKingdom": "Elsewhere"}})"}}};
  engine::Handle<UserInfoWidget> card = Make<UserInfoWidget>("Card");
  // The banner's object is created under the card's, so card has to be declared first: members are
  // initialized in the order of their declaration.
  engine::Handle<GenericAllianceBannerWidget> banner =
      engine::SceneObject::Create("Banner", HandleOf(card->Object()))->AddComponent<GenericAllianceBannerWidget>();

  static Ref<UserInfoCropped> Player(bool inAlliance) {
    auto user = MakeRef<UserInfoCropped>();
    user->UserId = MakeRef<UserId>();
    user->UserId->Id = 1234567;
    user->UserName = std::string("Aldric the Bold");
    user->Influence = 482310;
    user->KingdomId = 7;
    user->IsActive = true;
    user->UserLocation = MakeRef<KingdomLocation>();
    user->UserLocation->X = 214;
    user->UserLocation->Y = 508;
    // Without an alliance AllianceInfo is never assigned, which is a known player in no alliance
    // and differs from having no record at all.
    if (inAlliance) {
      user->AllianceInfo = MakeRef<AllianceInfoCropped>();
      user->AllianceInfo->AllianceName = std::string("Oak Guard");
      user->AllianceInfo->AllianceTag = std::string("OAK");
      user->AllianceInfo->AllianceId = MakeRef<AllianceId>();
      user->AllianceInfo->AllianceBanner = MakeRef<AllianceBanner>();
    }
    return user;
  }
};

TEST_F(UserInfoWidgetTest, APlayerWithoutAllianceShowsNoAllianceTwiceAndAnInertBanner) {
  // The banner is attached before Init because Init is the only call here that can pass the
  // player's banner on to it.
  card->bannerWidget = banner;
  card->Init(Player(false));
  EXPECT_EQ(card->Alliance(), "No alliance");
  EXPECT_EQ(card->AllianceFull(), "No alliance");
  EXPECT_FALSE(card->IsAllianceMember());
  EXPECT_EQ(card->Banner(), nullptr);
  EXPECT_EQ(banner->Banner(), nullptr);
  banner->OnBannerClick();
  EXPECT_TRUE(log.Warnings().empty());  // nothing to open, so nothing tried
}

TEST_F(UserInfoWidgetTest, TheCardReadsTheRecordWithUnbreakableSpaces) {
  card->bannerWidget = banner;
  card->Init(Player(true));
  // Both spaces of "Aldric the Bold" come back as U+00A0, so a line cannot break inside the name.
  EXPECT_EQ(card->Name(), "Aldric\u00a0the\u00a0Bold");
  EXPECT_EQ(card->Kingdom(), "Kingdom of Ash");
  EXPECT_EQ(card->Alliance(), "[OAK]");
  EXPECT_NE(card->AllianceFull().find("Oak Guard"), std::string::npos);
  EXPECT_EQ(card->Influence().find(' '), std::string::npos);
  EXPECT_EQ(card->StrLocation(), "214:508");
  EXPECT_EQ(card->UserId(), "1234567");
  EXPECT_TRUE(card->IsActive());
  EXPECT_FALSE(card->IsMe());  // no player state here
  EXPECT_FALSE(card->UseSocialIcon());
  EXPECT_NE(banner->Banner(), nullptr);
}

TEST_F(UserInfoWidgetTest, WithoutARecordEveryTextIsEmptyAndTheActionsDoNothing) {
  card->Init(nullptr);
  EXPECT_EQ(card->Name(), "");
  EXPECT_EQ(card->UserId(), "");
  EXPECT_EQ(card->StrLocation(), "");
  // Not yet known is not "no alliance".
  EXPECT_EQ(card->Alliance(), "");
  EXPECT_EQ(card->AllianceFull(), "");
  EXPECT_FALSE(card->IsActive());
  card->OnInfoClick();
  // The same call on a card with a record logs a warning in the next test; without a record it
  // must end before that.
  card->GoToLocation(MakeRef<KingdomLocation>());
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(UserInfoWidgetTest, AnotherKingdomsLocationIsRefusedAndTheMapIsNotMoved) {
  std::vector<Ref<KingdomLocation>> opened;
  // The braces build a whole new set of services, so the sprites are named again. The lambda
  // refers to a local of this test; the fixture's destructor plugs in an empty set before the next
  // test starts.
  WidgetServices::Plug({.sprites = &sprites, .openMap = [&](const Ref<KingdomLocation>& at) { opened.push_back(at); }});
  card->Init(Player(true));
  card->GoToLocation(MakeRef<KingdomLocation>());  // no player state: not the player's kingdom
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.Warnings().size(), 1u);  // the error dialog has no UI manager to show it here
}

TEST_F(UserInfoWidgetTest, AReportsLocationLinksAskBeforeTheMapMoves) {
  std::vector<Ref<KingdomLocation>> opened;
  WidgetServices::Plug({.sprites = &sprites, .openMap = [&](const Ref<KingdomLocation>& at) { opened.push_back(at); }});
  auto side = Make<PersonalReportUserInfo>("Side");
  side->Init(Player(false), true, "");
  side->GoToLocation();
  auto npc = Make<PersonalReportNpcInfo>("Npc");
  npc->Init(KingdomCellObjectType::Monster, 3, KingdomLocation{}, false, "", false);
  npc->GoToLocation();
  EXPECT_TRUE(opened.empty()) << "a report's link only asks";
  // Each asked for the go-to question, which has no UI manager to show it here.
  EXPECT_EQ(log.Warnings().size(), 2u);
}

}  // namespace
}  // namespace orbisk::widgets_test
