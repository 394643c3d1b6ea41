/*
 * Pins the tables and conversions that are built into the code and need no game data: unit cost
 * boosts, card lists, fallback ruin places, generator kinds and prefixed ids. The tests are
 * independent and share no state. Much of what they fix is how unknown input is answered, since
 * some lookups return an empty or Unknown result and others throw.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "gamedata/fallback_container.h"
#include "gamedata/gd_consts.h"
#include "gamedata/item_kind.h"
#include "gamedata/prefix_based_id_utils.h"
#include "gamedata/type_converter.h"

namespace orbisk {
namespace {

TEST(GDConsts, UnitCostKinds) {
  // Tier 5 has no cost boost of its own here and shares the one of tier 4.
  EXPECT_EQ(GDConsts::CostReduceBoostOf("Infantry5"), BoostKind::InfantryT4CostPercent);
  EXPECT_EQ(GDConsts::CostReduceBoostOf("Infantry4"), BoostKind::InfantryT4CostPercent);
  EXPECT_EQ(GDConsts::CostReduceBoostOf("Spies1"), BoostKind::SpiesT1CostPercent);
  EXPECT_FALSE(GDConsts::CostReduceBoostOf("Beasts5"));
  EXPECT_FALSE(GDConsts::CostReduceBoostOf("beasts1"));
  EXPECT_EQ(GDConsts::UnitToCostReduceMap().size(), 29u);
  EXPECT_EQ(GDConsts::AppliableCards().size(), 20u);
  EXPECT_TRUE(GDConsts::IsAppliableCard(ItemKind::Loot));
  EXPECT_FALSE(GDConsts::IsAppliableCard(ItemKind::CardTeleport));
  // Compares addresses, not contents: the two lists must stay separate objects even if their items
  // agree.
  EXPECT_NE(&GDConsts::ItemsToAddInPriceWithGold(), &GDConsts::ItemsToAddOnDestroyBuildings());
}

TEST(FallbackContainer, ThirtyRuinPlaces) {
  const auto places = FallbackContainer::RuinYieldPlaceFallback();
  ASSERT_EQ(places.size(), 30u);
  EXPECT_EQ(places.front()->Resource, "Wood");
  EXPECT_EQ(places.front()->MinCapacity, 500000u);
  EXPECT_EQ(places.front()->MiningSpeedBoost, 50000);
  EXPECT_EQ(places.back()->Resource, "Iron");
  EXPECT_EQ(places.back()->Tier, 6);
  EXPECT_EQ(places.back()->MaxCapacity, 15000000u);
  // Each call builds new records, so a caller that changes one does not alter what the next caller
  // gets.
  EXPECT_FALSE(Same(places.front(), FallbackContainer::RuinYieldPlaceFallback().front()));
}

TEST(TypeConverter, GeneratorResources) {
  EXPECT_EQ(TypeConverter::GetResourceKindFromGeneratorType(2), ItemKind::Wood);
  EXPECT_EQ(TypeConverter::GetResourceKindFromGeneratorType(4), ItemKind::Stone);
  EXPECT_EQ(TypeConverter::GetResourceKindFromGeneratorType(0), ItemKind::Unknown);
  EXPECT_EQ(TypeConverter::GetResourceKindFromGeneratorType(15), ItemKind::Gold);
  // A plain try block is used because the text is checked too. ADD_FAILURE is reached when nothing
  // was thrown, and rfind with position 0 tests for a prefix, leaving what follows "ST:" open.
  try {
    TypeConverter::GetResourceKindFromGeneratorType(8);
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Message().rfind("Unknown generator kind:8 ST:", 0), 0u);
  }
  EXPECT_FALSE(TypeConverter::IsRuinGenerator(9));
  EXPECT_TRUE(TypeConverter::IsRuinGenerator(15));
  EXPECT_FALSE(TypeConverter::IsRuinGenerator(-12));
}

TEST(Ids, PrefixedIdsAndItemKinds) {
  EXPECT_EQ(PrefixBasedIdUtils::DecompressPrefixBasedId(12, PrefixBasedIdKind::Booster), "Booster12");
  EXPECT_EQ(PrefixBasedIdUtils::DecompressPrefixBasedId(-3, PrefixBasedIdKind::SuggestedQuest), "Quest-3");
  // The cast makes a kind that has no prefix in the table.
  EXPECT_THROW(PrefixBasedIdUtils::DecompressPrefixBasedId(1, static_cast<PrefixBasedIdKind>(5)), KeyNotFoundError);
  EXPECT_EQ(ItemKindOf("FragmentGem7"), ItemKind::FragmentGem);
  // Letter case does not matter here. A word that names no kind gives Unknown, but an empty id is
  // an error.
  EXPECT_EQ(ItemKindOf("wood"), ItemKind::Wood);
  EXPECT_EQ(ItemKindOf("Helmet1_2"), ItemKind::Unknown);
  EXPECT_THROW(ItemKindOf(""), ArgumentError);
}

}  // namespace
}  // namespace orbisk
