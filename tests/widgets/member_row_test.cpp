// The alliance member row and the modifier row without a player: the role pictograms a member's roles give, and the
// size of a modifier.
#include <gtest/gtest.h>

#include "ui/widgets/game/member_row.h"
#include "ui/widgets/game/modifier_item.h"
#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

// Gives the row the role container and the icon template that it needs before InitForHelp can lay
// out pictograms.
struct MemberRowTest : WidgetsTest {
  engine::Handle<GenericAllianceMemberWidget> row = Make<GenericAllianceMemberWidget>("Row");

  MemberRowTest() {
    row->_roleContainer = engine::SceneObject::CreateRect("Roles");
    row->_roleContainer->SetParent(engine::HandleOf(row->Object()));
    row->_roleTemplate = engine::SceneObject::CreateRect("Role");
    row->_roleTemplate->AddComponent<Icon>();
    // The template is inactive and stays outside the container, so the container's child count is
    // the number of role icons alone.
    row->_roleTemplate->SetActive(false);
  }

  // Builds a member with a fixed id, name and rank. Only the roles vary, stored as plain integers
  // in the order given.
  static Ref<UserInfoCropped> Member(const std::vector<AllianceMemberRole>& roles) {
    auto user = MakeRef<UserInfoCropped>();
    user->UserId = MakeRef<UserId>();
    user->UserId->Id = 42;
    user->UserName = std::string("Brenna");
    user->Rank = AllianceMemberRank::General;
    for (auto role : roles) user->AllianceMemberRoles.push_back(static_cast<std::int32_t>(role));
    return user;
  }
};

TEST_F(MemberRowTest, EachRoleHasItsPictogramAndAPunishedMemberShowsOnlyThePunishment) {
  row->InitForHelp(Member({AllianceMemberRole::TreasurerRole, AllianceMemberRole::RecruiterRole}));
  EXPECT_EQ(row->_roleContainer->Children().size(), 2u);
  EXPECT_EQ(row->WidgetKind(), MemberWidgetKind::Help);
  EXPECT_TRUE(row->IsUserMenuEnabled()) << "another player's row";

  row->InitForHelp(Member({AllianceMemberRole::TreasurerRole, AllianceMemberRole::PunishedRole}));
  // Icons of the first Init may still await destruction, so a frame passes before the count.
  // Without the punishment rule the two roles would give 2 icons instead of 1.
  Frame();
  EXPECT_EQ(row->_roleContainer->Children().size(), 1u) << "the old icons go, one for the punishment comes";
}

// Needs no member, so it runs on the plain widget fixture. The modifier -20 reads "20%": the text
// carries the size only, and the unit kind is passed through unchanged.
TEST_F(WidgetsTest, AModifierShowsItsSizeWithoutItsSign) {
  auto modifier = Make<ModifierItem>("Modifier");
  EXPECT_EQ(modifier->Value(), "") << "nothing before Init";
  UnitKindModificator weaker;
  weaker.Kind = CombatUnitKind::Cavalry;
  weaker.Modificator = -20;
  modifier->Init(weaker);
  EXPECT_EQ(modifier->Value(), "20%");
  EXPECT_EQ(modifier->Type(), CombatUnitKind::Cavalry);
}

}  // namespace
}  // namespace orbisk::widgets_test
