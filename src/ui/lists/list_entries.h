// The entries of a paged list: data records and the records of the rows the pager adds (loaders, headers), told
// apart by their exact type.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/errors.h"

namespace orbisk {

// IndexOutOfRangeError outside the entries.
inline const std::any& EntryAt(const std::vector<std::any>& entries, int index) {
  if (index < 0 || static_cast<size_t>(index) >= entries.size())
    throw IndexOutOfRangeError("No entry " + std::to_string(index) + " among " + std::to_string(entries.size()));
  return entries[static_cast<size_t>(index)];
}

}  // namespace orbisk
