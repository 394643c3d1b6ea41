// A pool of objects made by a factory function, so that views and effects that come and go every frame are reused.
//
// Items are handles (Ref, shared_ptr, unique_ptr or a raw pointer); "the same item" means the same object. The
// pool forgets items it has handed out: one never pushed back is its holder's to dispose of. Main thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/ref.h"

namespace orbisk {

// The object a pooled handle refers to; other handle types add an overload beside their own type.
template <class T>
const void* PoolItemAddress(const Ref<T>& item) {
  return item.Get();
}
template <class T>
const void* PoolItemAddress(const std::shared_ptr<T>& item) {
  return item.get();
}
template <class T>
const void* PoolItemAddress(const std::unique_ptr<T>& item) {
  return item.get();
}
template <class T>
const void* PoolItemAddress(T* item) {
  return item;
}

template <class T>
concept PoolItem = std::movable<T> && requires(const T& item) {
  { PoolItemAddress(item) } -> std::convertible_to<const void*>;
};

template <PoolItem T>
class PoolFactory {
 public:
  using Factory = std::function<T()>;
  using PurgeAction = std::function<void(T&)>;

  explicit PoolFactory(Factory factory, PurgeAction purge = {})
      : _factory(std::move(factory)), _purge(purge ? std::move(purge) : PurgeAction(&DefaultPurge)) {
    if (!_factory) throw ArgumentNullError("factory");
  }

  // The newest free item, or a new one from the factory.
  T Pop() {
    if (_stack.empty()) return _factory();
    T item = std::move(_stack.back());
    _stack.pop_back();
    return item;
  }

  // ArgumentError when the very item is already free, ArgumentNullError for an empty handle; the pool is then
  // unchanged.
  void Push(T value) {
    const void* address = PoolItemAddress(value);
    if (!address) throw ArgumentNullError("value");
    if (std::ranges::any_of(_stack, [&](const T& free) { return PoolItemAddress(free) == address; }))
      throw ArgumentError("The item is already in the pool", "value");
    _stack.push_back(std::move(value));
  }

  // Empties the pool newest first, handing each item to the purge action.
  void Purge() {
    while (!_stack.empty()) {
      T item = std::move(_stack.back());
      _stack.pop_back();
      _purge(item);
    }
  }

  size_t FreeCount() const { return _stack.size(); }

  static void DefaultPurge(T&) {}

 private:
  Factory _factory;
  std::vector<T> _stack;
  PurgeAction _purge;
};

}  // namespace orbisk
