// Reading boost lists. A simple list holds one value per kind (the first one counts); an extended list holds one
// value per provider and kind, and a kind's value is the sum over its providers.
#pragma once

#include <cstdint>

#include "protocol/messages.h"

namespace orbisk::BoostLists {

// The value of the first element of that kind; 0 when there is none.
std::uint64_t GetCurrentValue(const SimpleBoostsList& list, BoostKind kind);
// The sum, wrapping, of every provider's value of that kind; 0 when there is none.
std::uint64_t GetCurrentValue(const ExtendedBoostList& list, BoostKind kind);
// Hero talents, hero equipment and equipment sets give hero add-ons; every other provider number a usual boost.
BoostTypeByProvider GetBoostProviderType(const BoostWithProvider& boost);

}  // namespace orbisk::BoostLists
