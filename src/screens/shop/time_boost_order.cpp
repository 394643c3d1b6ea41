/*
 * Arranges speed-up cards for a timer and picks the one to recommend. It sorts the cards by price,
 * moves the dear ones that overshoot the time left to the end, and then compares durations with a
 * second target to choose the recommendation. The time left must exceed the allowance, or the
 * order stays empty.
 */
#include "screens/shop/time_boost_order.h"

#include <algorithm>

#include "protocol/city/item_id.h"

namespace orbisk {
namespace {

uint64_t Duration(const Ref<ShopItemDescriptor>& card) { return ItemId(card->Id).Number(); }

// The sort is stable, so cards of equal price keep their incoming order in both directions.
std::vector<Ref<ShopItemDescriptor>> ByPrice(std::vector<Ref<ShopItemDescriptor>> cards, bool descending) {
  std::ranges::stable_sort(cards, [descending](const auto& a, const auto& b) {
    return descending ? a->GoldPrice > b->GoldPrice : a->GoldPrice < b->GoldPrice;
  });
  return cards;
}

// left − min(allowance, cap) with the minimum taken in single precision and truncated toward zero.
uint64_t LessAllowance(uint64_t left, uint64_t allowance, int64_t cap) {
  const float least = std::min(static_cast<float>(allowance), static_cast<float>(cap));
  const auto taken = static_cast<int64_t>(least);
  return static_cast<uint64_t>(std::max<int64_t>(0, static_cast<int64_t>(left) - taken));
}

}  // namespace

TimeBoostOrder OrderTimeBoosts(std::vector<Ref<ShopItemDescriptor>> candidates, uint64_t left, uint64_t allowance) {
  TimeBoostOrder order;
  if (allowance >= left) return order;
  order.secondsToFinish = LessAllowance(left, allowance, static_cast<int64_t>(left) - 1);
  auto cards = ByPrice(std::move(candidates), true);
  const auto count = static_cast<int64_t>(cards.size());
  // If no card fits, the split stays at the last one: prices 30, 20, 10 become 10, then 20, 30,
  // cheapest first throughout.
  int64_t split = count - 1;
  for (int64_t i = 0; i < count; ++i) {
    if (Duration(cards[i]) <= order.secondsToFinish) {
      split = i;
      break;
    }
  }
  if (split >= 1 && split < count) {
    std::vector<Ref<ShopItemDescriptor>> longer(cards.begin(), cards.begin() + split);
    cards.erase(cards.begin(), cards.begin() + split);
    for (auto& card : ByPrice(std::move(longer), false)) cards.push_back(std::move(card));
  }
  order.cards = std::move(cards);
  if (order.cards.empty()) return order;

  // The target can exceed secondsToFinish. With 100 left and an allowance of 60, secondsToFinish
  // is 40, the cap is 39 and the target is 61. Cards of 30 and 50 seconds, the longer one dearer,
  // are listed as 30, 50, and the 50 is recommended at position 1.
  const uint64_t target = LessAllowance(left, allowance, static_cast<int64_t>(order.secondsToFinish) - 1);
  const auto ascending = ByPrice(order.cards, false);
  const auto position = [&](const Ref<ShopItemDescriptor>& card) {
    return static_cast<int>(std::ranges::find_if(order.cards, [&](const auto& c) { return Same(c, card); }) -
                            order.cards.begin());
  };
  if (Duration(ascending.back()) < target) {
    order.recommended = position(ascending.back());
    return order;
  }
  for (size_t i = 0; i < order.cards.size(); ++i) {
    if (Duration(order.cards[i]) <= target) {
      order.recommended = static_cast<int>(i);
      return order;
    }
  }
  // Each card overshoots the target, so the cheapest is recommended.
  order.recommended = position(ascending.front());
  return order;
}

}  // namespace orbisk
