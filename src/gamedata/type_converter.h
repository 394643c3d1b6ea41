// TypeConverter: the resource that a kingdom cell's generator yields. Generator numbers differ from item-kind
// numbers (a wood generator is 2, wood is 4), hence the table.
#pragma once

#include <cstdint>

#include "gamedata/item_kind.h"

namespace orbisk::TypeConverter {

// ArgumentError "Unknown generator kind:<n> ST:<stack>" for a number that is no generator type.
ItemKind GetResourceKindFromGeneratorType(std::int32_t generatorType);
// True exactly for the ruin generators, 10 to 15.
bool IsRuinGenerator(std::int32_t generatorType) noexcept;

}  // namespace orbisk::TypeConverter
