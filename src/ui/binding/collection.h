// Collection: what a view-model returns for a list that a collection binder shows. The elements in display order,
// and the equality that decides which existing row an element keeps: by value for plain values and records with
// equality, by identity for records without.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "core/ref.h"

namespace orbisk {

class Collection {
 public:
  using Equality = std::function<bool(const std::any&, const std::any&)>;

  // The empty list.
  Collection() = default;

  template <class T>
  static Collection Of(const std::vector<T>& items) {
    return Of(items, DefaultEquality<T>());
  }
  template <class T, class Eq>
    requires std::predicate<Eq, const T&, const T&>
  static Collection Of(const std::vector<T>& items, Eq equal) {
    Collection collection;
    collection._items.reserve(items.size());
    for (const T& item : items) collection._items.emplace_back(item);
    collection._equal = [equal = std::move(equal)](const std::any& a, const std::any& b) {
      const T* x = std::any_cast<T>(&a);
      const T* y = std::any_cast<T>(&b);
      return x && y && equal(*x, *y);
    };
    return collection;
  }

  const std::vector<std::any>& Items() const noexcept { return _items; }
  bool IsEmpty() const noexcept { return _items.empty(); }
  // Empty for the empty list.
  const Equality& Comparer() const noexcept { return _equal; }

 private:
  template <class T>
  static auto DefaultEquality() {
    if constexpr (requires(const T& a, const T& b) {
                    { a == b } -> std::convertible_to<bool>;
                  }) {
      return std::equal_to<T>();
    } else {
      return [](const T& a, const T& b) { return Same(a, b); };
    }
  }

  std::vector<std::any> _items;
  Equality _equal;
};

}  // namespace orbisk
