#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/enum_names.h"

namespace orbisk::EnumUtils {

// True and the member when `enumValue` is the number of a declared member; false and `defaultValue` otherwise.
// A combination of flags that no single member declares is refused.
template <NamedEnum TEnum>
bool TryConvertToEnum(int32_t enumValue, TEnum defaultValue, TEnum& parsed) {
  using U = std::underlying_type_t<TEnum>;
  auto candidate = static_cast<TEnum>(static_cast<U>(enumValue));
  if (std::cmp_equal(static_cast<U>(candidate), enumValue) && IsDefinedEnum(candidate)) {
    parsed = candidate;
    return true;
  }
  parsed = defaultValue;
  return false;
}

}  // namespace orbisk::EnumUtils
