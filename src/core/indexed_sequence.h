// A sequence of T over an array, a vector or a read-only list view, walked by index without allocating.
//
// Unlike iterators, walking by index survives the target growing during the walk: for a vector or a view the
// bound is read afresh at every step, so items appended meanwhile are visited too; an array's bound is fixed.
// Items are handed out by value, since the target may reallocate while the caller still holds one.
//
// The sequence refers to its target and must not outlive it, as with std::span.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

namespace orbisk {

template <class T>
class IndexedSequence {
 public:
  struct Sentinel {};

  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    T operator*() const { return _sequence->_at(_sequence->_target, _index); }
    Iterator& operator++() {
      ++_index;
      return *this;
    }
    void operator++(int) { ++_index; }
    bool operator==(Sentinel) const { return _index >= _sequence->Count(); }

   private:
    friend class IndexedSequence;
    explicit Iterator(const IndexedSequence* sequence) : _sequence(sequence) {}
    const IndexedSequence* _sequence;
    size_t _index = 0;
  };

  // Fixed length: the array's.
  explicit IndexedSequence(std::span<const T> array)
      : _target(array.data()), _fixedCount(array.size()), _count(nullptr), _at(&AtArray) {}
  template <size_t N>
  explicit IndexedSequence(const std::array<T, N>& array) : IndexedSequence(std::span<const T>(array)) {}

  // Any list with size() and operator[]: the count is read at every step.
  template <class List>
    requires requires(const List& l, size_t i) {
      { l.size() } -> std::convertible_to<size_t>;
      { l[i] } -> std::convertible_to<T>;
    }
  explicit IndexedSequence(const List& list)
      : _target(&list), _fixedCount(0), _count(&CountOf<List>), _at(&AtList<List>) {}

  Iterator begin() const { return Iterator(this); }
  Sentinel end() const { return {}; }
  size_t Count() const { return _count ? _count(_target) : _fixedCount; }

 private:
  static T AtArray(const void* target, size_t i) { return static_cast<const T*>(target)[i]; }
  template <class List>
  static size_t CountOf(const void* target) {
    return static_cast<const List*>(target)->size();
  }
  template <class List>
  static T AtList(const void* target, size_t i) {
    return (*static_cast<const List*>(target))[i];
  }

  const void* _target;
  size_t _fixedCount;
  size_t (*_count)(const void*);
  T (*_at)(const void*, size_t);
};

namespace EnumerablePool {

template <class T>
IndexedSequence<T> Enumerator(std::span<const T> array) {
  return IndexedSequence<T>(array);
}
template <class T, size_t N>
IndexedSequence<T> Enumerator(const std::array<T, N>& array) {
  return IndexedSequence<T>(std::span<const T>(array));
}
template <class T>
IndexedSequence<T> Enumerator(const std::vector<T>& list) {
  return IndexedSequence<T>(list);
}
// A read-only view or any other list type: say which T it yields.
template <class T, class List>
IndexedSequence<T> Enumerator(const List& list) {
  return IndexedSequence<T>(list);
}

}  // namespace EnumerablePool

}  // namespace orbisk
