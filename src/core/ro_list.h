// A read-only view of a list that its owner keeps changing. Copying a view copies the handle, never the items;
// what the owner changes shows through every view at once. The view shares ownership of the list, so it stays
// valid however long it is kept. There is no way to write through it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/ref.h"

namespace orbisk {

template <class T, class List = std::vector<T>>
class RoList {
 public:
  RoList() : _list(std::make_shared<const List>()) {}
  explicit RoList(std::shared_ptr<const List> list) : _list(std::move(list)) {
    if (!_list) throw ArgumentNullError("list");
  }
  explicit RoList(const Ref<List>& list) : RoList(std::shared_ptr<const List>(list.Shared())) {}
  // A view of a list inside a record, keeping the record alive: RoList<X>::Of(record, &Record::items).
  template <class Record>
  static RoList Of(const Ref<Record>& record, List Record::*field) {
    return RoList(std::shared_ptr<const List>(record.Shared(), &((*record).*field)));
  }

  // IndexOutOfRangeError for a bad index.
  const T& operator[](int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _list->size())
      throw IndexOutOfRangeError("Index " + std::to_string(index) + " is outside the list");
    return (*_list)[static_cast<size_t>(index)];
  }
  int Count() const { return static_cast<int>(_list->size()); }
  size_t size() const { return _list->size(); }
  bool Contains(const T& item) const { return std::ranges::find(*_list, item) != _list->end(); }
  int IndexOf(const T& item) const {
    auto it = std::ranges::find(*_list, item);
    return it == _list->end() ? -1 : static_cast<int>(it - _list->begin());
  }
  static constexpr bool IsReadOnly() { return true; }

  auto begin() const { return _list->begin(); }
  auto end() const { return _list->end(); }

 private:
  std::shared_ptr<const List> _list;
};

}  // namespace orbisk
