/*
 * Checks the craft odds that a list of ingredient rarities gives, and the equipment inventory that
 * a state list fills. Both depend on the order of their input, so the tests read results by
 * position as well as by key.
 */
#include <gtest/gtest.h>

#include "bundle_loader.h"
#include "core/errors.h"
#include "gamedata/equipment_inventory.h"
#include "gamedata/equipment_rarity_calculator.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {
namespace {

using R = ItemRarityKind;

TEST(EquipmentRarityCalculator, ChancesByWeight) {
  std::vector<R> ingredients = {R::Simple, R::Simple, R::Rare, R::Epic};
  // The expected figures follow from weights of 32 for Simple, 4 for Rare and 2 for Epic: 2 * 32 +
  // 4 + 2 = 70.
  auto chances = EquipmentRarityCalculator::GetCraftProbabilities(ingredients, std::nullopt);
  ASSERT_EQ(chances.size(), 3u);
  EXPECT_EQ(chances[0].first, R::Simple);
  EXPECT_DOUBLE_EQ(chances[0].second, 64.0 / 70);
  EXPECT_DOUBLE_EQ(chances[2].second, 2.0 / 70);

  // A piece counts as three ingredients of its rarity: 3 * 16 = 48 for Usual, and 70 + 48 = 118.
  chances = EquipmentRarityCalculator::GetCraftProbabilities(ingredients, R::Usual);
  ASSERT_EQ(chances.size(), 4u);
  EXPECT_EQ(chances[3].first, R::Usual);
  EXPECT_DOUBLE_EQ(chances[3].second, 48.0 / 118);
  EXPECT_EQ(ingredients.size(), 7u);  // the piece joins the caller's list

  // Rare stands first in the list and so in the result: (1 + 3) * 4 = 16 against 3 * 32 = 96, in
  // all 112.
  std::vector<R> withPiece = {R::Rare, R::Simple, R::Simple, R::Simple};
  chances = EquipmentRarityCalculator::GetCraftProbabilities(withPiece, R::Rare);
  EXPECT_EQ(chances[0].first, R::Rare);
  EXPECT_DOUBLE_EQ(chances[0].second, 16.0 / 112);

  std::vector<R> none;
  EXPECT_TRUE(EquipmentRarityCalculator::GetCraftProbabilities(none, std::nullopt).empty());
  chances = EquipmentRarityCalculator::GetCraftProbabilities(none, R::Epic);
  ASSERT_EQ(chances.size(), 1u);
  EXPECT_DOUBLE_EQ(chances[0].second, 1.0);

  std::vector<R> bad = {R::None};
  EXPECT_THROW(EquipmentRarityCalculator::GetCraftProbabilities(bad, std::nullopt), KeyNotFoundError);
}

TEST(EquipmentInventory, KeysItemsByTheValueOfTheirUid) {
  test::BundleLoader loader;
  const GameDataStorage storage(loader);
  EquipmentInventory inventory(storage);
  const auto item = [](std::int64_t uid) {
    auto i = MakeRef<EquipmentItem>();
    i->UID = MakeRef<EquipmentItemUid>(EquipmentItemUid{.Uid = uid});
    return i;
  };
  // Two separate uid objects hold 7, so a key compared by address would give three items. The
  // later item wins but keeps the earlier one's place.
  const auto first = item(7), second = item(7), other = item(8);
  inventory.SetState({first, other, second});
  EXPECT_EQ(inventory.Count(), 2);
  EXPECT_TRUE(Same(inventory.GetEx(EquipmentItemUid{.Uid = 7}), second));
  EXPECT_FALSE(inventory.GetEx(EquipmentItemUid{.Uid = 9}));
  EXPECT_TRUE(Same(inventory.GetAllItems()[0], second));
  inventory.SetState({});
  EXPECT_EQ(inventory.Count(), 0);
}

}  // namespace
}  // namespace orbisk
