// The order of speed-up cards for a running timer: the cards that fit the time left, dearest first, then those
// longer than it, cheapest first; and the one card to recommend. The server computes the allowance in single
// precision, so the minimums here do too.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

struct TimeBoostOrder {
  std::vector<Ref<ShopItemDescriptor>> cards;
  // The seconds left less the free speed-up allowance.
  uint64_t secondsToFinish = 0;
  // The position of the recommended card; -1 for none.
  int recommended = -1;
};

// `left` is the timer's seconds to finish, `allowance` the free speed-up that applies to it. When the allowance
// covers the time left, no card is offered.
TimeBoostOrder OrderTimeBoosts(std::vector<Ref<ShopItemDescriptor>> candidates, uint64_t left, uint64_t allowance);

}  // namespace orbisk
