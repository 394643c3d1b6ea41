// A min-heap in array form: the children of position i are 2i + 1 and 2i + 2. Not stable: items that compare
// equal leave in no defined order.
#pragma once

#include <compare>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"

namespace orbisk {

template <std::three_way_comparable T>
class PriorityQueueComparable {
 public:
  void Enqueue(T item) {
    _data.push_back(std::move(item));
    size_t c = _data.size() - 1;
    while (c > 0) {
      size_t p = (c - 1) / 2;
      if (!std::is_lt(_data[c] <=> _data[p])) break;
      std::swap(_data[c], _data[p]);
      c = p;
    }
  }

  // The smallest item. ArgumentOutOfRangeError on an empty queue.
  T Dequeue() {
    ThrowIfEmpty();
    T result = std::move(_data.front());
    if (_data.size() > 1) _data.front() = std::move(_data.back());
    _data.pop_back();
    size_t count = _data.size();
    size_t p = 0;
    while (true) {
      size_t c = 2 * p + 1;
      if (c >= count) break;
      // The right child wins only when strictly smaller.
      if (c + 1 < count && std::is_lt(_data[c + 1] <=> _data[c])) ++c;
      if (!std::is_gt(_data[p] <=> _data[c])) break;
      std::swap(_data[p], _data[c]);
      p = c;
    }
    return result;
  }

  const T& Peek() const {
    ThrowIfEmpty();
    return _data.front();
  }
  int Count() const { return static_cast<int>(_data.size()); }

 private:
  void ThrowIfEmpty() const {
    if (_data.empty()) throw ArgumentOutOfRangeError("index", "0", "The queue is empty");
  }

  std::vector<T> _data;
};

}  // namespace orbisk
