/*
 * Merges prize lists by their first chest's id, so that a newer list takes over the kept one's
 * position.
 */
#include "state/prize_lists.h"

namespace orbisk {
namespace {

const Ref<CustomPrizeChest>* FirstChest(const Ref<UserCustomPrizesList>& list) {
  return list && !list->Prizes.empty() && list->Prizes.front() ? &list->Prizes.front() : nullptr;
}

}  // namespace

bool OpensOnTheSameChest(const Ref<UserCustomPrizesList>& a, const Ref<UserCustomPrizesList>& b) {
  const auto *first = FirstChest(a), *second = FirstChest(b);
  // Lists without a first chest match nothing, not even each other, so KeepPrizeList appends each
  // of them.
  if (!first || !second) return false;
  const auto &one = (*first)->Uid, &other = (*second)->Uid;
  return one && other ? *one == *other : !one && !other;
}

void KeepPrizeList(std::vector<Ref<UserCustomPrizesList>>& lists, const Ref<UserCustomPrizesList>& list) {
  if (!list) return;
  for (auto& kept : lists)
    if (OpensOnTheSameChest(kept, list)) {
      kept = list;
      return;
    }
  lists.push_back(list);
}

}  // namespace orbisk
