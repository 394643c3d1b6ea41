// Derived values of troop lists and unit types.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/messages.h"

namespace orbisk::ArmyStates {

// The units of all entries, wrapping.
std::uint64_t Count(const ArmyState& army) noexcept;
// No entry has a unit: true for an empty list and for one whose entries are all 0.
bool IsEmpty(const ArmyState& army) noexcept;
// The tier is the last character of the name as a digit: "Infantry1" is 1. ArgumentError for an empty name.
std::int32_t GetTier(const CombatUnitType& unit);
// "5 troops of type Infantry1".
std::string GetDescription(const Troop& troop);
// A troop of `amount` units holding the given unit-type record; ArgumentNullError without a type.
Ref<Troop> MakeTroop(const Ref<CombatUnitType>& combatUnitType, std::uint64_t amount);

}  // namespace orbisk::ArmyStates
