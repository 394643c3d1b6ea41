// The part of a term key that an enum value gives: the member's name as declared, or its decimal number for a
// value that the enum does not declare. Serves the schema's enums and our own (ORBISK_ENUM_NAMES) alike.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/enum_names.h"
#include "protocol/enum_info.h"

namespace orbisk {

template <class E>
  requires ProtocolEnum<E> || NamedEnum<E>
std::string EnumTermName(E value) {
  if constexpr (ProtocolEnum<E>) {
    std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(ToUnderlying(value)) : std::string(name);
  } else {
    return EnumName(value);
  }
}

// prefix + the value's name + suffix: EnumTermKey("Rarity_", ItemRarityKind::Epic) is "Rarity_Epic".
template <class E>
  requires ProtocolEnum<E> || NamedEnum<E>
std::string EnumTermKey(std::string_view prefix, E value, std::string_view suffix = {}) {
  std::string key(prefix);
  key += EnumTermName(value);
  key += suffix;
  return key;
}

}  // namespace orbisk
