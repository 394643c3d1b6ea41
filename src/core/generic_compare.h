// Equality of records by a selected key, usable as both the hash and the equality of an unordered container:
// std::unordered_set<Ref<X>, GenericCompare<X, int>, GenericCompare<X, int>>.
//
// The key may itself be nullable (std::optional, Ref, a pointer). An item whose key is null equals nothing, not
// even another item with a null key; two empty handles are equal.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "core/ref.h"

namespace orbisk {

namespace detail {
template <class K>
bool IsNullKey(const K& key) {
  if constexpr (requires { key.has_value(); })
    return !key.has_value();
  else if constexpr (requires { key == nullptr; })
    return key == nullptr;
  else
    return false;
}
}  // namespace detail

template <class T, class Key>
class GenericCompare {
 public:
  using Selector = std::function<Key(const T&)>;

  explicit GenericCompare(Selector expr) : _expr(std::make_shared<const Selector>(std::move(expr))) {
    if (!*_expr) throw ArgumentNullError("expr");
  }

  bool operator()(const Ref<T>& x, const Ref<T>& y) const { return Equals(x, y); }
  size_t operator()(const Ref<T>& item) const { return GetHashCode(item); }

  bool Equals(const Ref<T>& x, const Ref<T>& y) const {
    if (!y) return !x;
    if (!x) return false;
    Key first = (*_expr)(*x);
    if (detail::IsNullKey(first)) return false;
    return first == (*_expr)(*y);
  }

  // NullReferenceError for an empty handle or a null key.
  size_t GetHashCode(const Ref<T>& item) const {
    if (!item) throw NullReferenceError("The item to hash is empty");
    Key key = (*_expr)(*item);
    if (detail::IsNullKey(key)) throw NullReferenceError("The key to hash is null");
    return std::hash<Key>{}(key);
  }

 private:
  // Shared, so that the copies an unordered container makes stay cheap.
  std::shared_ptr<const Selector> _expr;
};

}  // namespace orbisk
