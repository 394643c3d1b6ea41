// Identity equality of handles, for hashing and searching by object where the objects have equality of their
// own: an object's own equality and hash are never called.
#pragma once

#include <cstddef>
#include <functional>

#include "core/identity.h"

namespace orbisk {

template <IdentityHandle T>
struct ReferenceEqualityComparer {
  static const ReferenceEqualityComparer& Default() {
    static const ReferenceEqualityComparer comparer;
    return comparer;
  }

  // Two empty handles are equal.
  bool Equals(const T& x, const T& y) const { return IdentityOf(x) == IdentityOf(y); }
  size_t GetHashCode(const T& obj) const { return std::hash<const void*>{}(IdentityOf(obj)); }

  bool operator()(const T& x, const T& y) const { return Equals(x, y); }
  size_t operator()(const T& obj) const { return GetHashCode(obj); }
};

}  // namespace orbisk
