// The troop row without a player: its count, its effect's own material, and the sides of a battle by name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/image.h"
#include "engine/world/material.h"

#include "ui/widgets/game/troop_item.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

// Only Kind and Name are filled: the tests check UnitKind() against the first and the tutorial
// value against the second.
CombatUnitType Archers() {
  CombatUnitType type;
  type.Kind = CombatUnitKind::Archers;
  type.Name = "Archer1";
  return type;
}

TEST_F(WidgetsTest, ATroopRowShowsAnUnknownCountAsAQuestionMarkAndNoTroopsAsZero) {
  auto row = Make<TroopItem>("Row");
  // The count is optional, so "not known" and "none" stay apart: std::nullopt gives "?" while 0
  // gives "0".
  row->Initialize(Archers(), std::nullopt, true);
  EXPECT_EQ(row->Count(), "?");
  // any_cast throws unless the value holds exactly a std::string, so this pins the type handed out
  // as well as the text.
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

TEST_F(WidgetsTest, EachTroopRowsUpgradeEffectRunsOnAMaterialOfItsOwn) {
  const auto shared = std::make_shared<engine::Material>(engine::Material::Parse("shader=Additive; opacity=0.5"));
  std::vector<engine::Handle<TroopItem>> rows;
  for (const char* name : {"First", "Second"}) {
    auto row = Make<TroopItem>(name);
    row->_upgradeEffect = row->Object().AddComponent<engine::ui::Image>();
    // Both images start on one shared material, set before Initialize so that each row has a
    // template to copy.
    row->_upgradeEffect->SetMaterial(shared);
    row->Initialize(Archers(), 3, true);
    rows.push_back(row);
  }
  const auto& first = rows[0]->_upgradeEffect->GetMaterial();
  const auto& second = rows[1]->_upgradeEffect->GetMaterial();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, shared.get());
  EXPECT_NE(first, second);
  EXPECT_EQ(first->ToText(), shared->ToText()) << "the copy keeps the template's values";
  // The edit comes after the text comparison, which it would break. Setting 0.1 on the first row
  // must leave 0.5 on the second row and on the template.
  rows[0]->_upgradeEffect->EditMaterial().Set("opacity", 0.1f);
  EXPECT_FLOAT_EQ(second->Opacity(), 0.5f);
  EXPECT_FLOAT_EQ(shared->Opacity(), 0.5f);
}

TEST_F(WidgetsTest, OnlyTheTwoSidesOfABattleHaveAName) {
  // The cast makes a value that names neither side; it must give an empty text.
  EXPECT_EQ(ButtleStateEx::GetLocalization(static_cast<ButtleState>(2)), "");
}

}  // namespace
}  // namespace orbisk::widgets_test
