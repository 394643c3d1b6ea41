// Loot bags and inventory entries: merging appends, searches by cropped id and the entry's parts and text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "protocol/city/inventory_item_ex.h"
#include "protocol/city/loot_bag_ops.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

Ref<InventoryItem> Item(const char* id, std::uint64_t count) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = id;
  item->Count = count;
  return item;
}

// Entries go straight into Items and not through Append, so the tests of Append start from a list
// it did not build, and equal ids would stay separate.
Ref<LootBag> Bag(std::initializer_list<std::pair<const char*, std::uint64_t>> entries) {
  auto bag = LootBagOps::CreateEmptyBag();
  for (const auto& [id, count] : entries) bag->Items.push_back(Item(id, count));
  return bag;
}

std::vector<std::pair<std::string, std::uint64_t>> Entries(const LootBag& bag) {
  std::vector<std::pair<std::string, std::uint64_t>> entries;
  entries.reserve(bag.Items.size());
  for (const auto& item : bag.Items) entries.emplace_back(item->Itemid.Value(), item->Count);
  return entries;
}

TEST(CityLootBag, AppendMergesByIdInPlaceOfFirstAppearance) {
  auto bag = Bag({{"Food", 100}, {"Gold", 5}});
  LootBagOps::Append(*bag, Item("Food", 50));
  // decltype names the vector type for the braces without running Entries again, and the outer
  // parentheses keep the commas from splitting the macro arguments.
  EXPECT_EQ(Entries(*bag), (decltype(Entries(*bag)){{"Food", 150}, {"Gold", 5}}));
  LootBagOps::Append(*bag, Item("Iron", 1));
  EXPECT_EQ(Entries(*bag), (decltype(Entries(*bag)){{"Food", 150}, {"Gold", 5}, {"Iron", 1}}));

  // Counts add modulo 2^64: the largest value plus 2 is 1.
  auto wrapping = Bag({{"Gold", ~0ull}});
  LootBagOps::Append(*wrapping, Item("Gold", 2));
  EXPECT_EQ(wrapping->Items.front()->Count, 1u);
}

TEST(CityLootBag, AppendKeepsOnlyIdsAndCountsInAFreshList) {
  auto bag = Bag({{"Food", 100}});
  bag->Items.front()->Delta = 1.5;
  bag->Items.front()->Capacity = 10;
  // A reference to the old record is held across Append, which puts new records into the list. The
  // old one keeps its count, and its Delta and Capacity do not reach the new one.
  const auto original = bag->Items.front();
  LootBagOps::Append(*bag, Item("Wood", 1));
  EXPECT_EQ(bag->Items.front()->Delta, 0.0);
  EXPECT_EQ(bag->Items.front()->Capacity, 0u);
  EXPECT_FALSE(Same(bag->Items.front(), original));
  EXPECT_EQ(original->Count, 100u);
  EXPECT_THROW(LootBagOps::Append(*bag, Ref<InventoryItem>()), NullReferenceError);
}

TEST(CityLootBag, FirstItemWhoseCroppedIdContainsTheText) {
  const auto bag = Bag({{"CardGold_10K", 1}, {"Gem12_4", 3}, {"FragmentGem", 7}, {"Gold", 9}});
  // List order decides and not the closest match: CardGold comes before the exact Gold, and Gem12
  // before FragmentGem. 10K sits after the underscore, outside the cropped id, so it finds
  // nothing.
  EXPECT_EQ(LootBagOps::GetFirstItemOrDefault(*bag, "Gold")->Itemid.Value(), "CardGold_10K");
  EXPECT_EQ(LootBagOps::GetFirstItemOrDefault(*bag, "Gem")->Itemid.Value(), "Gem12_4");
  EXPECT_FALSE(LootBagOps::GetFirstItemOrDefault(*bag, "10K"));
  EXPECT_FALSE(LootBagOps::GetFirstItemOrDefault(*LootBagOps::CreateEmptyBag(), "Gold"));

  auto broken = Bag({{"Food", 1}});
  // The record without an id stands first, so the search meets it before the Food entry that would
  // match.
  broken->Items.insert(broken->Items.begin(), MakeRef<InventoryItem>());
  EXPECT_THROW(LootBagOps::GetFirstItemOrDefault(*broken, "Food"), ArgumentNullError);
}

TEST(CityLootBag, GoldBagWritesOnlyIdAndCount) {
  // The bag's field 1 has nine bytes: six for Gold with its header and length, then 10 FA 01,
  // where 0x7A + 128 is 250. The fields left at their defaults are not written.
  EXPECT_EQ(WireOf(*LootBagOps::CreateFromGold(250)), "0A 09 0A 04 47 6F 6C 64 10 FA 01");
}

TEST(CityInventoryItem, PartsOfTheIdAndText) {
  const auto gem = Item("Gem12_4", 3);
  EXPECT_EQ(InventoryItemEx::Kind(*gem), ItemKind::Gem);
  EXPECT_EQ(InventoryItemEx::CroppedId(*gem), "Gem12");
  EXPECT_EQ(InventoryItemEx::Rarity(*gem), ItemRarityKind::Rare);
  EXPECT_FALSE(InventoryItemEx::IsEmpty(*gem));
  EXPECT_TRUE(InventoryItemEx::IsEmpty(*Item("Gem12_4", 0)));

  EXPECT_EQ(ToString(*Item("Food", 500)), "Rarity: None, Itemid: Food, Count: 500, Delta: 0, LastUpdate: 0");
  // This id's number is 86400, which has no rarity name, so the text shows the number itself.
  auto odd = Item("CardVipTime_1d", 1);
  odd->Delta = -0.1234567;
  odd->LastUpdate = 7;
  EXPECT_EQ(ToString(*odd), "Rarity: 86400, Itemid: CardVipTime_1d, Count: 1, Delta: -0.1234567, LastUpdate: 7");
  EXPECT_THROW(ToString(InventoryItem{}), ArgumentNullError);
  EXPECT_THROW(InventoryItemEx::Kind(InventoryItem{}), ArgumentNullError);
}

}  // namespace
}  // namespace orbisk
