// What an unmet requirement of an order names, and the way to meet it: the building or research it asks for,
// opened at the level it needs (a missing building's quest, or no window at all, when the city has no such
// building). The requirement cards' "Go" and the explanation of an order that cannot go share it.
#pragma once

#include <functional>

#include "gamedata/validation_result.h"

namespace orbisk::RequirementGo {

// The step "Go" takes for a building or research requirement; empty for any other.
std::function<void()> Action(const RequirementPtr& requirement);
// Says why an order cannot go when the result fails on a building or research requirement: the first of them in a
// dialog, with "Go". False, showing nothing, when there is none.
bool Explain(const ValidationResult& result);

}  // namespace orbisk::RequirementGo
