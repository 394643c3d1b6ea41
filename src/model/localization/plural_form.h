// Which form of a counted word goes with a number, by language.
//
// Russian (and Ukrainian and Belarusian, which count alike) has three: one for 1, 21, 101 (but not 11, 111); few
// for 2 to 4, 22 to 24 (but not 12 to 14); many for the rest. Every other language has one for 1 alone and many
// for the rest; its few form is never used.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/enum_names.h"

namespace orbisk {

enum class PluralForm { One, Few, Many };
ORBISK_ENUM_NAMES(PluralForm, One, Few, Many)

// The sign of `count` does not matter.
PluralForm SelectPluralForm(std::string_view languageCode, int64_t count);

}  // namespace orbisk
