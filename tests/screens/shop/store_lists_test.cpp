/*
 * Checks how the shop's lists are put together: the order of booster kinds, the categories an
 * article falls into, the extra row that opens under a chest, and when two inventory items count
 * as one. The category rules read the token text in an article's shop field, and the item store
 * and the alliance store read it differently. The row list is the one piece that carries state
 * from step to step, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/items/store_items.h"
#include "screens/shop/alliance_store.h"
#include "screens/shop/boosters_shop_categories_tab.h"
#include "screens/shop/item_store_tabs.h"

namespace orbisk::shop_test {
namespace {

using Kind = BoostKind;

TEST(BoostersShopOrder, RunningKindsComeFirstInGameDataOrderAndKindsNoArticleOffersAfterThem) {
  struct Case {
    std::vector<Kind> articles, running, expected;
  };
  // The running kinds follow the order of the articles, not their own: in the first case training
  // is listed as running before building, yet building comes first because the articles name it
  // first. What is left of the articles then follows in its own order.
  const Case cases[] = {
      {{Kind::BuildingSpeedPercent, Kind::ResearchSpeedPercent, Kind::TrainSpeedPercent, Kind::UnitsAttackPercent},
       {Kind::TrainSpeedPercent, Kind::BuildingSpeedPercent},
       {Kind::BuildingSpeedPercent, Kind::TrainSpeedPercent, Kind::ResearchSpeedPercent, Kind::UnitsAttackPercent}},
      // A kind listed twice by the articles is one row.
      {{Kind::BuildingSpeedPercent, Kind::BuildingSpeedPercent, Kind::ResearchSpeedPercent},
       {},
       {Kind::BuildingSpeedPercent, Kind::ResearchSpeedPercent}},
      // A running kind that no article offers comes right after the other running ones.
      {{Kind::BuildingSpeedPercent, Kind::ResearchSpeedPercent},
       {Kind::ResearchSpeedPercent, Kind::AttackImmuneFlag},
       {Kind::ResearchSpeedPercent, Kind::AttackImmuneFlag, Kind::BuildingSpeedPercent}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(BoostersShopCategoriesTab::OrderCategories(c.articles, c.running), c.expected);
}

Ref<ShopItemDescriptor> Article(const std::string& id, const std::string& shop) {
  auto article = MakeRef<ShopItemDescriptor>();
  article->Id = id;
  article->Shop = shop;
  return article;
}

// "8;" stands for the whole store, so that item is listed under each of the five categories, while
// "8_1;" is listed under treasure alone. "4;" names another shop and is listed under none.
TEST(ItemStoreCategories, TheWholeStoreTokenListsAnItemEverywhereAndACategoryTokenOnlyThere) {
  using Category = ItemStoreTab::CategoryKind;
  EXPECT_EQ(ItemStoreTab::CategoryFilter(Category::Resources), "8_2;");
  const auto everywhere = Article("Loot1", "8;");
  const auto treasure = Article("Loot2", "8_1;");
  const auto shopOnly = Article("CardFood_1K", "4;");
  for (const auto category :
       {Category::Treasure, Category::Resources, Category::Boosts, Category::Bonuses, Category::Military}) {
    EXPECT_TRUE(ItemStoreTab::InCategory(*everywhere, category));
    EXPECT_EQ(ItemStoreTab::InCategory(*treasure, category), category == Category::Treasure);
    EXPECT_FALSE(ItemStoreTab::InCategory(*shopOnly, category));
  }
}

// The alliance shop takes a category's token exactly: no prefix, no empty piece, no shop-wide token.
TEST(AllianceStoreCategories, OnlyTheExactTokenListsAnItem) {
  using Category = AllianceStoreTab::CategoryKind;
  struct Case {
    const char* shop;
    std::vector<Category> listed;
  };
  // "8_10;" must not count as 8_1, and "8;;4;" lists nothing although "8;" would list an item
  // throughout the item store. The last token needs no closing semicolon here: "3;8_5" is still
  // military.
  const Case cases[] = {
      {"8_2;8_4;", {Category::Resources, Category::Bonuses}},
      {"8_10;", {}},
      {"8;;4;", {}},
      {"3;8_5", {Category::Military}},
  };
  for (const auto& c : cases) {
    const auto article = Article("Loot1", c.shop);
    for (const auto category :
         {Category::Treasure, Category::Resources, Category::Boosts, Category::Bonuses, Category::Military}) {
      const bool expected = std::find(c.listed.begin(), c.listed.end(), category) != c.listed.end();
      EXPECT_EQ(AllianceStoreTab::InCategory(*article, category), expected)
          << c.shop << " in " << static_cast<int>(category);
    }
  }
}

TEST(ContentRowList, AChestsRowOpensUnderItClosesOnASecondTapAndMovesToAnother) {
  ContentRowList<ShopItemDescriptor> list(
      [](const ShopItemDescriptor& item) -> std::string_view { return item.Id.Value(); });
  const auto a = Article("LootA", "8_1;"), b = Article("LootB", "8_1;"), c = Article("LootC", "8_1;");
  // Rows count the items plus one content row while an item is open, so three items make three or
  // four rows.
  list.Reset({a, b, c});
  list.Toggle(a);
  EXPECT_EQ(list.Rows().size(), 4u);
  EXPECT_TRUE(list.IsContentRow(1));
  // Tapping c closes the row under a, so the total stays 4 and the content row moves from index 1
  // to index 3, just after c.
  list.Toggle(c);
  EXPECT_EQ(list.Rows().size(), 4u);
  EXPECT_FALSE(list.IsContentRow(1));
  EXPECT_TRUE(list.IsContentRow(3));
  EXPECT_EQ(list.Selected().Get(), c.Get());
  // A second tap on the open item clears the selection as well as the row.
  list.Toggle(c);
  EXPECT_EQ(list.Rows().size(), 3u);
  EXPECT_FALSE(list.Selected());

  // A rebuild keeps the row under the selected item; once it is no longer listed, the next tap only forgets it.
  list.Toggle(b);
  list.Reset({a, b});
  EXPECT_TRUE(list.IsContentRow(2));
  list.Reset({a, c});
  EXPECT_EQ(list.Rows().size(), 2u);
  // With b gone from the list, a tap on a opens its row at once: two items and one content row
  // make three.
  list.Toggle(a);
  EXPECT_EQ(list.Rows().size(), 3u);
  EXPECT_TRUE(list.IsContentRow(1));
  EXPECT_EQ(list.Selected().Get(), a.Get());
}

TEST(InventoryItemComparer, ItemsAreOneEntryByTheirCroppedId) {
  const auto item = [](const std::string& id) {
    auto made = MakeRef<InventoryItem>();
    made->Itemid = id;
    return made;
  };
  // The comparer serves as both hash and equality, and the two must agree: the first two items are
  // separate objects with the same id and have to land in one entry.
  std::unordered_set<Ref<InventoryItem>, InventoryItemComparer, InventoryItemComparer> set;
  set.insert(item("Loot101175"));
  set.insert(item("Loot101175"));
  set.insert(item("Loot101176"));
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(IsMaterialChest("Loot101178"));
  EXPECT_FALSE(IsMaterialChest("Loot101180"));
}

}  // namespace
}  // namespace orbisk::shop_test
