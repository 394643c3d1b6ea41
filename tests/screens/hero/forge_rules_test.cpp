// The forge's rules that its screens show: the craft odds of the filled slots, the best piece taken from the counts
// of an ingredient, the weight of what of a material can be fused, and the materials' sort (an empty list picks
// nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/hero/forge_materials_tab.h"
#include "screens/hero/forge_recipes.h"

namespace orbisk {
namespace {

using R = ItemRarityKind;

TEST(ForgeOdds, FollowTheWeightsOfTheFilledSlots) {
  struct Case {
    std::vector<R> slots;
    std::optional<R> piece;
    std::vector<std::pair<std::int32_t, std::string>> shown;
  };
  const Case cases[] = {
      {{R::Simple, R::Simple, R::Usual, R::Rare}, std::nullopt, {{1, "76.2%"}, {2, "19%"}, {4, "4.8%"}, {3, "0%"}}},
      // The piece weighs four times.
      {{R::Simple, R::Simple, R::Simple, R::Unusual}, R::Unusual, {{1, "75%"}, {3, "25%"}, {2, "0%"}}},
      // Three filled slots show no odds.
      {{R::Simple, R::None, R::Usual, R::Rare}, std::nullopt, {{1, "0%"}, {2, "0%"}}},
  };
  for (const auto& c : cases) {
    const auto odds = ForgeRecipes::Odds(c.slots, c.piece);
    for (const auto& [rarity, text] : c.shown) EXPECT_EQ(ForgeRecipes::PercentText(odds, rarity), text) << rarity;
  }
  EXPECT_FALSE(ForgeRecipes::Odds({R::Simple, R::Usual, R::Rare}, std::nullopt));
}

TEST(ForgeOdds, TakeTheRarestPieceFirstAndNothingFromNone) {
  RarityCountData counts;
  counts.Add(R::Simple, 2);
  counts.Add(R::Rare, 1);
  EXPECT_EQ(counts.PopBest(), 4);
  EXPECT_EQ(counts.PopBest(), 1);
  EXPECT_EQ(counts.Get(R::Simple), 1u);
  EXPECT_EQ(counts.PopBest(), 1);
  EXPECT_EQ(counts.PopBest(), 0) << "all taken";
  counts.Remove(R::Simple, 1);
  EXPECT_EQ(counts.Get(R::Simple), 0u) << "a count never wraps below zero";
}

Ref<InventoryItem> Material(const std::string& id) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = id;
  return item;
}

TEST(ForgeMaterials, WeighWhatCanBeFusedAndSortByTheBestOrARarity) {
  RarityCounts hides;
  hides.counts = {0, 9, 4, 3, 0, 0, 0};
  EXPECT_EQ(hides.FuseWeight(), 18) << "9 x 6 / 4 + 4 x 5 / 4; three add nothing";
  RarityCounts scraps;
  scraps.counts = {0, 0, 4, 0, 0, 0, 0};

  std::vector<Ref<InventoryItem>> entries{Material("Material3_2"), Material("Material1_1")};
  Forge_MaterialsTab::SortState state;
  Forge_MaterialsTab::Sort(entries, {scraps, hides}, {"Iron scrap", "Rough hide"}, 0, false, state);
  EXPECT_EQ(entries.front()->Itemid.Value(), "Material1_1");
  EXPECT_EQ(state.rarityFilter, 1) << "the rarity where the best holds the most";
  EXPECT_EQ(state.countFilter, 9u);

  // The same sort button twice reverses; another one sorts anew.
  std::vector<Ref<InventoryItem>> two{Material("Material1_1"), Material("Material3_2")};
  Forge_MaterialsTab::Sort(two, {hides, scraps}, {"Rough hide", "Iron scrap"}, 2, true, state);
  EXPECT_FALSE(state.reverseFilter);
  EXPECT_EQ(two.front()->Itemid.Value(), "Material1_1") << "four usual each, the hides weigh more";
  Forge_MaterialsTab::Sort(two, {hides, scraps}, {"Rough hide", "Iron scrap"}, 2, true, state);
  EXPECT_TRUE(state.reverseFilter);
  EXPECT_EQ(two.front()->Itemid.Value(), "Material3_2");

  std::vector<Ref<InventoryItem>> none;
  Forge_MaterialsTab::SortState empty;
  Forge_MaterialsTab::Sort(none, {}, {}, 0, false, empty);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(empty.countFilter, 0u);
}

// The workshop's best looks only at the rarities it lets fuse; letting none, it picks no rarity.
TEST(ForgeMaterials, TheBestKeepsToTheRaritiesBelowTheCap) {
  RarityCounts rubies;
  rubies.counts = {0, 4, 9, 0, 0, 0, 0};
  struct Case {
    std::int32_t cap;
    std::int32_t rarity;
    std::uint64_t count;
  };
  for (const auto& c : {Case{7, 2, 9}, Case{2, 1, 4}, Case{0, 0, 0}}) {
    std::vector<Ref<InventoryItem>> entries{Material("Gem11_1")};
    Forge_MaterialsTab::SortState state;
    Forge_MaterialsTab::Sort(entries, {rubies}, {"Ruby"}, 0, false, state, c.cap);
    EXPECT_EQ(state.rarityFilter, c.rarity) << c.cap;
    EXPECT_EQ(state.countFilter, c.count) << c.cap;
  }
}

TEST(ForgeBonuses, APercentKindIsShownInPercent) {
  SimpleBoostValue percent;
  percent.Kind = BoostKind::UnitsAttackPercent;
  percent.Value = 125;
  SimpleBoostValue plain;
  plain.Kind = BoostKind::TroopCapacityValue;
  plain.Value = 300;
  EXPECT_EQ(ForgeRecipes::BoostText(percent, {"{0}%", "{0}"}), "12.5%");
  EXPECT_EQ(ForgeRecipes::BoostText(plain, {"{0}%", "{0}"}), "300");
}

}  // namespace
}  // namespace orbisk
