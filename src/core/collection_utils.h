#pragma once

#include <concepts>
#include <ranges>
#include <string>

#include "core/errors.h"
#include "core/ref.h"

namespace orbisk::CollectionUtils {

// Calls `action` on each element in order; a failing action ends the loop and its error reaches the caller.
// ArgumentNullError for an absent sequence.
template <std::ranges::input_range R, class Action>
void ForEach(R&& collection, Action&& action) {
  for (auto&& item : collection) action(item);
}
template <std::ranges::input_range R, class Action>
void ForEach(R* collection, Action&& action) {
  if (!collection) throw ArgumentNullError("collection");
  ForEach(*collection, action);
}
template <std::ranges::input_range R, class Action>
void ForEach(const Ref<R>& collection, Action&& action) {
  ForEach(collection.Get(), action);
}

// The highest index in the searched range whose element `comparer` finds equal to `item`, else -1. The search
// starts at `startSearchFromElement` (-1: the last element) and covers `howManyElementsToSearch` elements
// backwards (-1: all the rest). An empty list gives -1 whatever the bounds; otherwise bad bounds raise
// ArgumentOutOfRangeError naming the argument.
template <std::ranges::random_access_range List, class T, class Comparer>
int LastIndexOf(const List& list, const T& item, const Comparer& comparer, int startSearchFromElement = -1,
                int howManyElementsToSearch = -1) {
  auto n = static_cast<long long>(std::ranges::size(list));
  if (n == 0) return -1;
  long long s = startSearchFromElement == -1 ? n - 1 : startSearchFromElement;
  if (s < 0 || s >= n) throw ArgumentOutOfRangeError("startSearchFromElement", std::to_string(startSearchFromElement));
  long long c = howManyElementsToSearch == -1 ? s + 1 : howManyElementsToSearch;
  if (c < 0 || c > s + 1)
    throw ArgumentOutOfRangeError("howManyElementsToSearch", std::to_string(howManyElementsToSearch));
  auto begin = std::ranges::begin(list);
  for (long long i = s; i > s - c; --i)
    if (comparer(begin[i], item)) return static_cast<int>(i);
  return -1;
}

}  // namespace orbisk::CollectionUtils
