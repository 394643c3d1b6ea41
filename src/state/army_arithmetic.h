// Troop lists: a unit type is its kind and name; a list holds at most one troop per type.
#pragma once

#include <string_view>
#include <vector>

#include "protocol/messages.h"

namespace orbisk::army {

bool SameType(const Ref<CombatUnitType>& a, const Ref<CombatUnitType>& b);
// Applies each change in order: a rise adds to (or creates) the troop, a fall takes from it and removes a troop that
// reaches 0; a fall beyond the amount removes the troop and is logged as an error. `context` names the list.
void ApplyDelta(std::vector<Ref<Troop>>& troops, const std::vector<Ref<TroopDelta>>& deltas, std::string_view context);
// One troop per unit type, in the order first met, holding the sum.
Ref<ArmyState> Sum(std::initializer_list<const std::vector<Ref<Troop>>*> lists);

}  // namespace orbisk::army
