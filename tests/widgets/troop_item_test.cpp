// The troop row without a player: its count, and the sides of a battle by name.
#include <gtest/gtest.h>

#include "ui/widgets/game/troop_item.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

CombatUnitType Archers() {
  CombatUnitType type;
  type.Kind = CombatUnitKind::Archers;
  type.Name = "Archer1";
  return type;
}

TEST_F(WidgetsTest, ATroopRowShowsAnUnknownCountAsAQuestionMarkAndNoTroopsAsZero) {
  auto row = Make<TroopItem>("Row");
  row->Initialize(Archers(), std::nullopt, true);
  EXPECT_EQ(row->Count(), "?");
  EXPECT_EQ(std::any_cast<std::string>(row->GetTutorialValue()), "Archer1");
  row->Initialize(Archers(), 0, true);
  EXPECT_EQ(row->Count(), "0");
  EXPECT_EQ(row->UnitKind(), CombatUnitKind::Archers);
  EXPECT_FALSE(row->IsTraining()) << "no army, no queue";

  auto small = Make<TroopItemSmall>("Small");
  small->Initialize(Archers(), 12, true);
  EXPECT_TRUE(small->IsActive());
  EXPECT_FALSE(small->IsPlayerTroop()) << "a strip's row never says it is the player's own";
}

TEST_F(WidgetsTest, OnlyTheTwoSidesOfABattleHaveAName) {
  EXPECT_EQ(ButtleStateEx::GetLocalization(static_cast<ButtleState>(2)), "");
}

}  // namespace
}  // namespace orbisk::widgets_test
