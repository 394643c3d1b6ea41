// A boost list as it came from the server, read as a boost source: the boost arithmetic takes it as it takes the
// player's own bag. A simple list answers with the first value of a kind, an extended list with the sum over its
// providers.
#pragma once

#include <cstdint>

#include "gamedata/boosts_bag.h"
#include "protocol/city/boost_lists.h"
#include "protocol/messages.h"

namespace orbisk {

template <class List>
class BoostListBag final : public ISimpleBoostsBag {
 public:
  // The list is read, not copied: it must outlive the bag.
  explicit BoostListBag(const List& list) : _list(list) {}
  std::uint64_t GetCurrentValue(BoostKind kind) const override { return BoostLists::GetCurrentValue(_list, kind); }

 private:
  const List& _list;
};

using SimpleBoostsListBag = BoostListBag<SimpleBoostsList>;
using ExtendedBoostListBag = BoostListBag<ExtendedBoostList>;

}  // namespace orbisk
