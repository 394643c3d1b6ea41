// Reading an amount that the player typed into a number field. The field shows the amount grouped as
// DataFormatEx::ToCommaString writes it, so the group separators (",", ".", U+2005, and the spaces a player may type)
// are dropped before the digits are read.
#pragma once

#include <cstdint>
#include <string_view>

namespace orbisk::TypedAmount {

// The whole number the text holds once the separators are gone, or 0 when it holds none (letters, an empty text, a
// number beyond 64 bits). A leading "-" gives a negative number.
std::int64_t Parse(std::string_view text);

// The parsed amount within [0, maximum], compared as whole numbers.
std::uint64_t ParseClamped(std::string_view text, std::uint64_t maximum);

}  // namespace orbisk::TypedAmount
