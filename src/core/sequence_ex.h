// Tests over sequences that may be absent (a null pointer or an empty Ref): absent counts as empty.
#pragma once

#include <concepts>
#include <ranges>

#include "core/errors.h"
#include "core/ref.h"

namespace orbisk {

namespace IEnumerableExtensions {

// Walks the sequence once.
template <std::ranges::input_range R>
int Count(const R& collection) {
  int count = 0;
  for (auto it = std::ranges::begin(collection); it != std::ranges::end(collection); ++it) ++count;
  return count;
}
template <std::ranges::input_range R>
int Count(const R* collection) {
  return collection ? Count(*collection) : 0;
}
template <std::ranges::input_range R>
int Count(const Ref<R>& collection) {
  return Count(collection.Get());
}

// Stops at the first element equal to `wanted`.
template <std::ranges::input_range R, class T>
bool Contains(const R& collection, const T& wanted) {
  for (const auto& item : collection)
    if (item == wanted) return true;
  return false;
}
template <std::ranges::input_range R, class T>
bool Contains(const R* collection, const T& wanted) {
  return collection && Contains(*collection, wanted);
}
template <std::ranges::input_range R, class T>
bool Contains(const Ref<R>& collection, const T& wanted) {
  return Contains(collection.Get(), wanted);
}

}  // namespace IEnumerableExtensions

}  // namespace orbisk
