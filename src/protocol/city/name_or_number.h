// The name of an enum value for a text form, or its number when the enum does not declare it: a newer server may
// send numbers that this client does not know, and logs must still say what arrived.
#pragma once

#include <string>
#include <type_traits>

#include "protocol/enum_info.h"

namespace orbisk {

template <ProtocolEnum E>
std::string NameOrNumber(E value) {
  const auto name = EnumName(value);
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace orbisk
