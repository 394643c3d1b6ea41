// The small shared pieces: a member's name in the leadership question stays text, and the roles' terms and
// pictures.
#include <gtest/gtest.h>

#include <string>

#include "model/localization/localization_service.h"
#include "model/players/alliance_member_role_ex.h"
#include "model/text/rich_text.h"
#include "screens/shared/shared_popups.h"
#include "support/build_paths.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

// The order of the members matters: the service is loaded on the lifetime above it, and the scope
// makes that service current. They are destroyed in reverse, so the scope ends before its service.
struct SharedPopupsTest : WidgetsTest {
  LifetimeDefinition texts = Lifetimes::Define(Lifetime::Eternal());
  std::unique_ptr<LocalizationService> service = LocalizationService::Load(texts.Lifetime(), test_paths::TextsDir());
  LocalizationService::CurrentScope scope{*service};
  // Runs before the members are destroyed, so the lifetime ends while the service still exists.
  ~SharedPopupsTest() override { texts.Terminate(); }
};

// Brings Show in as a public member, so a test can call it directly without the code that opens
// the popup.
struct TransferPower : AllianceTransferPowerContent {
  using AllianceTransferPowerContent::Show;
};

TEST_F(SharedPopupsTest, AMembersNameEntersTheQuestionAsText) {
  auto popup = Make<TransferPower>();
  EXPECT_EQ(popup->TextDescription(), "");
  auto member = MakeRef<UserInfoCropped>();
  // The name holds both a tag and a format placeholder. Inserted raw, the one could change the
  // look and the other could be filled in.
  member->UserName = std::string("<b>{0}</b>");
  popup->Show(AllianceTransferPowerContent::Data{.UserInfo = member});
  const std::string text = popup->TextDescription();
  EXPECT_NE(text.find("<color=#DFB961>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<b>"), std::string::npos) << "the name made no tag: " << text;
  // Undoing the escape gives the name back whole, so it was neither cut nor formatted.
  EXPECT_NE(RichText::Unescape(text).find("<b>{0}</b>"), std::string::npos) << text;
}

TEST_F(SharedPopupsTest, ARolesTermsAndPicture) {
  EXPECT_EQ(AllianceMemberRoleEx::GetLocalizedName(AllianceMemberRole::ChiefRole), "Chief");
  EXPECT_FALSE(AllianceMemberRoleEx::GetLocalizedDesc(AllianceMemberRole::TreasurerRole).empty());
  sprites.Names = {"roles_chief_role"};
  EXPECT_NE(AllianceMemberRoleEx::LoadIcon(WidgetServices::Icons(), AllianceMemberRole::ChiefRole), nullptr);

  // Only the level is set: it is carried over as 12, and the march entry stays null.
  UserStats stats;
  stats.HeroLevel = 12;
  auto hero = UserStatsEx::GetHeroInfo(stats);
  EXPECT_EQ(hero->Level, 12u);
  EXPECT_EQ(hero->InMarch, nullptr);
}

}  // namespace
}  // namespace orbisk::widgets_test
