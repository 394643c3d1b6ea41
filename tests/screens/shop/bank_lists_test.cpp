/*
 * Checks static rules of the bank screens on plain data, with no window or template. The snapping
 * cases build a scroll view by hand and compare the index the card list picks; the ribbon and loot
 * cases feed values straight in and compare names and order. The tests share no state, so they can
 * run in any sequence.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "screens/shop/bank/bank_bundle_content_panel.h"
#include "screens/shop/bank/bank_card_list.h"
#include "screens/shop/bank/bank_offer_card.h"

namespace orbisk::shop_test {
namespace {

using View = BankCardList::View;

// A viewport 1000 high over cards 600 high, spaced 16 apart: card i starts at 616 i.
View Scrolled(float position, int first, int last, int count = 5) {
  View view;
  view.first = first;
  view.last = last;
  view.itemCount = count;
  view.viewportHeight = 1000;
  view.viewportPosition = position;
  view.firstPosition = 616.0f * static_cast<float>(first);
  view.firstSize = 600;
  view.lastPosition = 616.0f * static_cast<float>(last);
  return view;
}

TEST(BankCardList, ADragEndsOnTheCardThatShowsMost) {
  struct Case {
    const char* what;
    float delta;
    View view;
    std::optional<int> target;
  };
  // A positive drag looks at the last visible card, a negative one at the first. At position 100
  // the viewport ends at 1100, so card 1, starting at 616, shows 484 of 600 and is chosen. At 1190
  // card 1 ends at 1216 and shows only 26, so the snap moves on to card 2.
  const Case cases[] = {
      {"up, the last card shows more than a fifth", 40, Scrolled(100, 0, 1), 1},
      {"up, the last card shows less than a fifth", 40, Scrolled(100, 0, 2), std::nullopt},
      {"up, one card alone", 40, Scrolled(0, 2, 2), std::nullopt},
      {"down, the first card mostly in view", -40, Scrolled(700, 1, 2), 1},
      {"down, the first card all but gone", -40, Scrolled(1190, 1, 2), 2},
      {"down, the first card fills the viewport", -40,
       [] {
         // At 1400 high, card 1 is taller than the viewport and covers it from its top edge, so
         // the snap goes to card 2.
         View view = Scrolled(616, 1, 1);
         view.firstSize = 1400;
         return view;
       }(),
       2},
      // The card after the last does not exist: the snap stays on the last card.
      {"down, the last card fills the viewport", -40,
       [] {
         View view = Scrolled(2464, 4, 4);
         view.firstSize = 1200;
         return view;
       }(),
       4},
      {"no movement", 0, Scrolled(100, 0, 1), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BankCardList::SnapTarget(c.delta, c.view), c.target) << c.what;
}

// Numbers outside 1 to 8 are clamped, so 0 and -4 give 1, and 12 gives 8.
TEST(BankCardList, ARibbonTakesTheNearestColourOfEight) {
  EXPECT_EQ(BankOfferCard::RibbonName(3), "BankRibbon3");
  EXPECT_EQ(BankOfferCard::RibbonName(0), "BankRibbon1");
  EXPECT_EQ(BankOfferCard::RibbonName(-4), "BankRibbon1");
  EXPECT_EQ(BankOfferCard::RibbonName(12), "BankRibbon8");
}

TEST(BankBundleContentPanel, SortingByRarityKeepsTheOrderOfEqualOnes) {
  LootBag bag;
  for (const char* id : {"Gem1_2", "Gem2_5", "Gem3_2"}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    bag.Items.push_back(item);
  }
  // The sort must be stable: Gem2_5 moves to the front, while Gem1_2 and Gem3_2 rank equal and
  // stay as they were added.
  BankBundleContentPanel::SortByRarity(bag);
  std::vector<std::string> order;
  for (const auto& item : bag.Items) order.emplace_back(item->Itemid.Value());
  EXPECT_EQ(order, (std::vector<std::string>{"Gem2_5", "Gem1_2", "Gem3_2"}));
}

}  // namespace
}  // namespace orbisk::shop_test
