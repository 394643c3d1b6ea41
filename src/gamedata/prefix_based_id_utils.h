// PrefixBasedIdUtils: turns the number of a prefix-based id into the game-data id ("Quest" and 12 make "Quest12").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/enum_info.h"

namespace orbisk {

enum class PrefixBasedIdKind : std::int32_t { SuggestedQuest = 0, Booster = 1 };

template <>
struct EnumInfo<PrefixBasedIdKind> {
  static constexpr std::string_view Name = "PrefixBasedIdKind";
  static constexpr std::array<EnumValue<PrefixBasedIdKind>, 2> Values = {{
      {PrefixBasedIdKind::SuggestedQuest, "SuggestedQuest"},
      {PrefixBasedIdKind::Booster, "Booster"},
  }};
};

namespace PrefixBasedIdUtils {
// The kind's prefix followed by the number in decimal (a negative number keeps its sign); a kind without a prefix
// is a KeyNotFoundError.
std::string DecompressPrefixBasedId(std::int32_t prefixBasedId, PrefixBasedIdKind kind);
}  // namespace PrefixBasedIdUtils

}  // namespace orbisk
