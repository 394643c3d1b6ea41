// ArmyStateEx: sums and changes of troop lists. A list holds at most one entry per unit type, found by value; a
// change never leaves a negative or wrapped amount. A list that disagrees with a change (more units taken than there
// are, a zero added for a type that is not there) is reported to the shared rules' log, and the list is left in the
// nearest sound state: the caller is not told, since the next snapshot from the server mends the list anyway.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::ArmyStateEx {

// One entry per unit type, in order of first appearance, with the total of all lists (wrapping). The lists are
// not changed; each entry keeps the unit-type record of the first troop of its type.
Ref<ArmyState> Sum(std::span<const Ref<ArmyState>> armies);

// Applies each change in list order.
void ApplyDelta(std::vector<Ref<Troop>>& troops, const std::vector<Ref<TroopDelta>>& deltas);
void ApplyDelta(std::vector<Ref<Troop>>& troops, const TroopDelta& delta);

// Adds to the type's entry, or appends one; adding nothing to a missing type adds no entry and logs an error.
void Increase(std::vector<Ref<Troop>>& troops, const Ref<CombatUnitType>& combatUnit, std::uint64_t amount);
// Takes from the type's entry and drops it at 0. Taking more than there is drops the entry and logs an error that
// names the context.
void Decrease(std::vector<Ref<Troop>>& troops, const Ref<CombatUnitType>& combatUnit, std::uint64_t amount,
              std::string_view infoContext = {});

}  // namespace orbisk::ArmyStateEx
