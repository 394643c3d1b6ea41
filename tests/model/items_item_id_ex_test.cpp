/*
 * Pins down how an item id's text is sorted into an inventory category. A single table pairs ids
 * with the expected ItemCategory, and a loop wraps each text in an ItemId and compares the answer
 * of ItemIdEx::ToCategory.
 */
#include <gtest/gtest.h>

#include "model/items/item_id_ex.h"

namespace orbisk {
namespace {

TEST(ItemIdExTest, CategoriesByKind) {
  // The Booster rows mark the edges: 25 and 28 are shields, their neighbours 24 and 29 are
  // resource boosters, and so is 260, which falls between 25 and 28 only when compared as text.
  const std::pair<const char*, ItemCategory> cases[] = {
      {"Food", ItemCategory::Resources},
      {"CardGold_10K", ItemCategory::Resources},
      {"CardTimeBoost_5m", ItemCategory::TimeBooster},
      {"Equipment12_3", ItemCategory::Equipment},
      {"CardVipTime_1d", ItemCategory::VIPItem},
      {"VipPoints", ItemCategory::VIPItem},
      {"Booster25", ItemCategory::Shield},
      {"Booster28", ItemCategory::Shield},
      {"Booster24", ItemCategory::ResBooster},
      {"Booster29", ItemCategory::ResBooster},
      {"Booster260", ItemCategory::ResBooster},
      {"CardXP_100", ItemCategory::HeroItem},
      {"HeroSkillPointsInvaders", ItemCategory::HeroItem},
      {"CardRecallMarch", ItemCategory::ArmyBoosters},
      {"Material3_2", ItemCategory::Material},
      {"Gem12_4", ItemCategory::Gem},
      {"Spies2", ItemCategory::Unit},
      {"Beasts1", ItemCategory::Unit},
      {"FragmentGem3", ItemCategory::Other},
      {"CardTeleport", ItemCategory::Other},
      {"Nonsense", ItemCategory::Other},
  };
  // An id of no known form, such as Nonsense, must come back as Other.
  for (const auto& [id, category] : cases) EXPECT_EQ(ItemIdEx::ToCategory(ItemId(id)), category) << id;
}

}  // namespace
}  // namespace orbisk
