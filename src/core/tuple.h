#pragma once

namespace orbisk {

// A plain, writable pair: Tuple{a, b}.
template <class T1, class T2>
struct Tuple {
  T1 Item1;
  T2 Item2;
};

template <class T1, class T2>
Tuple(T1, T2) -> Tuple<T1, T2>;

}  // namespace orbisk
