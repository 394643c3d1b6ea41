#pragma once

#include <utility>

namespace orbisk {

// A plain, writable pair: Tuple{a, b}, or Tuple<>::Create(a, b).
template <class T1 = void, class T2 = void>
struct Tuple {
  T1 Item1;
  T2 Item2;
};

template <class T1, class T2>
Tuple(T1, T2) -> Tuple<T1, T2>;

// Tuple<> is the factory alone: the pair of two items, its types taken from them.
template <>
struct Tuple<void, void> {
  template <class T1, class T2>
  static Tuple<T1, T2> Create(T1 item1, T2 item2) {
    return {std::move(item1), std::move(item2)};
  }
};

}  // namespace orbisk
