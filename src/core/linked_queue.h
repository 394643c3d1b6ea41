// A first-in first-out queue that can also take an item out of its middle. No lock: a queue shared across
// threads is guarded by its user.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <list>

#include "core/errors.h"

namespace orbisk {

template <class T>
class LinkedQueue {
 public:
  void Enqueue(T item) { _items.push_back(std::move(item)); }

  // InvalidOperationError "queue is empty" on an empty queue.
  T Dequeue() {
    ThrowIfEmpty();
    T item = std::move(_items.front());
    _items.pop_front();
    return item;
  }
  const T& Peek() const {
    ThrowIfEmpty();
    return _items.front();
  }

  // Removes the first item (from the head) equal to `item`.
  bool Remove(const T& item) {
    auto it = std::ranges::find(_items, item);
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
  }

  // Removes the item `index` places behind the head; a negative index counts as 0. InvalidOperationError for an
  // index at or past the end.
  bool RemoveAt(int index) {
    size_t at = index < 0 ? 0 : static_cast<size_t>(index);
    if (at >= _items.size()) throw InvalidOperationError("Sequence contains no elements");
    _items.erase(std::next(_items.begin(), static_cast<std::ptrdiff_t>(at)));
    return true;
  }

  bool Contains(const T& item) const { return std::ranges::find(_items, item) != _items.end(); }
  int Count() const { return static_cast<int>(_items.size()); }
  void Clear() { _items.clear(); }

  // Head to tail.
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

 private:
  void ThrowIfEmpty() const {
    if (_items.empty()) throw InvalidOperationError("queue is empty");
  }

  std::list<T> _items;
};

}  // namespace orbisk
