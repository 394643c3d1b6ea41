/*
 * Checks two shop rules on hand-made data: which shops an article's token text lists it in, and
 * how speed-up cards are ordered for a given time left. The first goes through a shop's filter
 * string and a match against the text. The second takes cards, seconds left and a free allowance,
 * and returns the ordered cards with the recommended index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shop/shop_filter.h"
#include "screens/shop/time_boost_order.h"

namespace orbisk::shop_test {
namespace {

// Seconds, as the speed-ups count them.
constexpr std::uint64_t kMinute = 60;
constexpr std::uint64_t kHour = 3600;

TEST(ShopFilter, TokensMatchTheirShopAndEveryShopTheyArePrefixesOf) {
  struct Case {
    const char* text;
    ShopKind shop;
    bool offered;
  };
  // A token counts only once a semicolon closes it, so "4" lists nothing. A closed token matches a
  // filter that begins with it, which is why an empty one, as in ";" or "5;;", matches too.
  const Case cases[] = {
      {"4;5_1;", ShopKind::Resources, true},
      {"4;5_1;", ShopKind::TimeBoosts, false},
      {"1;", ShopKind::VipTime, true},
      {"1;", ShopKind::GemCutter, true},
      {"1;", ShopKind::Landmarks, true},
      {"1;", ShopKind::Resources, false},
      {";", ShopKind::Xp, true},
      {"5;;", ShopKind::Boosts, true},
      {"4", ShopKind::Resources, false},
      {"", ShopKind::Resources, false},
      {"8_4;", ShopKind::ItemStore, false},
      {"12;", ShopKind::VipTime, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShopTextMatches(c.text, ShopFilter(c.shop)), c.offered) << c.text << " in " << EnumName(c.shop);
  }
  // With category 4 the store's filter grows to 8_4, so the token that missed the whole store
  // above now matches.
  EXPECT_EQ(ShopFilter(ShopKind::ItemStore, 4), "8_4");
  EXPECT_TRUE(ShopTextMatches("8_4;", ShopFilter(ShopKind::ItemStore, 4)));
}

// The duration is given only as the end of the id, so an id in another form would leave the card
// without one.
Ref<ShopItemDescriptor> Card(const std::string& duration, uint64_t price) {
  auto card = MakeRef<ShopItemDescriptor>();
  card->Id = "CardTimeBoost_" + duration;
  card->GoldPrice = price;
  return card;
}

std::vector<std::string> Ids(const TimeBoostOrder& order) {
  std::vector<std::string> ids;
  ids.reserve(order.cards.size());
  for (const auto& card : order.cards) ids.emplace_back(card->Id.Value());
  return ids;
}

TEST(TimeBoostOrder, CardsThatFitComeDearestFirstThenLongerOnesCheapestFirst) {
  const std::vector<Ref<ShopItemDescriptor>> cards = {Card("5m", 4), Card("1h", 35), Card("8h", 220)};
  // Only the 5m card fits in 1800 seconds, so it leads and is recommended; 1h and 8h follow by
  // rising price.
  const auto halfHour = OrderTimeBoosts(cards, 30 * kMinute, 0);
  EXPECT_EQ(Ids(halfHour), (std::vector<std::string>{"CardTimeBoost_5m", "CardTimeBoost_1h", "CardTimeBoost_8h"}));
  EXPECT_EQ(halfHour.recommended, 0);

  const auto tenHours = OrderTimeBoosts(cards, 10 * kHour, 0);
  EXPECT_EQ(Ids(tenHours), (std::vector<std::string>{"CardTimeBoost_8h", "CardTimeBoost_1h", "CardTimeBoost_5m"}));
  EXPECT_EQ(tenHours.recommended, 0);

  // Two hours less a free quarter: the hour fits, the eight hours do not.
  const auto twoHours = OrderTimeBoosts(cards, 2 * kHour, 15 * kMinute);
  // 7200 less 900 leaves 6300 seconds: the 3600 of the 1h card fit.
  EXPECT_EQ(twoHours.secondsToFinish, 2 * kHour - 15 * kMinute);
  EXPECT_EQ(Ids(twoHours), (std::vector<std::string>{"CardTimeBoost_1h", "CardTimeBoost_5m", "CardTimeBoost_8h"}));
}

TEST(TimeBoostOrder, AnAllowanceThatCoversTheTimeLeftOffersNothing) {
  // The allowance of 300 exceeds the 200 seconds left, so no card is offered and the recommended
  // index is -1.
  const auto order = OrderTimeBoosts({Card("5m", 4)}, 200, 300);
  EXPECT_TRUE(order.cards.empty());
  EXPECT_EQ(order.recommended, -1);
  EXPECT_TRUE(OrderTimeBoosts({}, 600, 0).cards.empty());
}

}  // namespace
}  // namespace orbisk::shop_test
