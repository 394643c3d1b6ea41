// Per-element-type pools of cleared vectors, so that per-frame code fills temporary lists without allocating.
//
// A vector popped from the pool is the caller's; Push gives it back cleared, keeping the capacity it grew to, so
// repeated use converges on lists that never reallocate. Vectors move in and out, so one cannot lie in the pool
// twice. The pools never shrink and take no lock: main thread only.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/indexed_sequence.h"

namespace orbisk {

template <class T>
class ListPool {
 public:
  static constexpr size_t kDefaultCapacity = 8;

  // The newest free list, or a new one with room for kDefaultCapacity items.
  static std::vector<T> Pop() { return PopList(); }

  // The newest free list, whatever its capacity, grown to at least `capacity`.
  static std::vector<T> Pop(size_t capacity) { return PopList(capacity); }

  // A list holding the items of `items`, in their order.
  template <class Range>
  static std::vector<T> PopFilled(const Range& items) {
    std::vector<T> list = PopList();
    for (const auto& item : items) list.push_back(item);
    return list;
  }

  // Clears the list and keeps it for the next Pop.
  static void Push(std::vector<T>&& list) { PushList(std::move(list)); }

  // A sequence over the list, walked by index: items appended during the walk are visited too.
  static IndexedSequence<T> Enumerable(const std::vector<T>& list) { return IndexedSequence<T>(list); }

  // Free lists, for tests and diagnostics.
  static size_t FreeCount() { return Stack().size(); }

 private:
  static std::vector<T> PopList() {
    auto& stack = Stack();
    if (stack.empty()) {
      std::vector<T> list;
      list.reserve(kDefaultCapacity);
      return list;
    }
    std::vector<T> list = std::move(stack.back());
    stack.pop_back();
    return list;
  }

  static std::vector<T> PopList(size_t capacity) {
    auto& stack = Stack();
    std::vector<T> list;
    if (!stack.empty()) {
      list = std::move(stack.back());
      stack.pop_back();
    }
    list.reserve(capacity);
    return list;
  }

  // A list without capacity (never grown, or moved from) holds nothing worth keeping and is dropped.
  static void PushList(std::vector<T>&& list) {
    list.clear();
    if (list.capacity() == 0) return;
    Stack().push_back(std::move(list));
  }

  static std::vector<std::vector<T>>& Stack() {
    static std::vector<std::vector<T>> stack = [] {
      std::vector<std::vector<T>> s;
      s.reserve(kDefaultCapacity);
      return s;
    }();
    return stack;
  }
};

// A list lent by ListPool<T> for one scope; it goes back to the pool when the scope ends, also by an exception.
template <class T>
class PooledList {
 public:
  PooledList() : _list(ListPool<T>::Pop()) {}
  explicit PooledList(size_t capacity) : _list(ListPool<T>::Pop(capacity)) {}
  ~PooledList() { ListPool<T>::Push(std::move(_list)); }
  PooledList(const PooledList&) = delete;
  PooledList& operator=(const PooledList&) = delete;

  std::vector<T>& operator*() noexcept { return _list; }
  std::vector<T>* operator->() noexcept { return &_list; }

 private:
  std::vector<T> _list;
};

}  // namespace orbisk
