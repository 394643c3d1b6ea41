// A pool of objects made by a factory function, so that views and effects that come and go every frame are reused.
//
// Items are handles (Ref, shared_ptr, unique_ptr, a raw pointer or any with an IdentityOf); "the same item" means
// the same object. The pool forgets items it has handed out: one never pushed back is its holder's to dispose of.
// Main thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/identity.h"

namespace orbisk {

template <class T>
concept PoolItem = std::movable<T> && IdentityHandle<T>;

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
    const void* address = IdentityOf(value);
    if (!address) throw ArgumentNullError("value");
    if (std::ranges::any_of(_stack, [&](const T& free) { return IdentityOf(free) == address; }))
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
