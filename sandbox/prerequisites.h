// What a building level, a research level, a troop or a hero talent waits for beside its price: buildings and
// researches of the player's city, and the hero's talents, at a level.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

// The highest level of a standing (or rising) building of the type; 0 without one.
std::int32_t BuildingLevelIn(UserFullState& state, BuildingType type);
// The level the player has learnt of the research; 0 when none.
std::int32_t ResearchLevelIn(UserFullState& state, std::string_view id);
// The level the hero has learnt of the talent; 0 when none.
std::int32_t TalentLevelIn(UserFullState& state, std::string_view id);
// Every building, research and talent requirement of the list is met; items are the price and are not looked at.
bool PrerequisitesMet(UserFullState& state, const std::vector<Ref<Requirement>>& requirements);

}  // namespace orbisk::sandbox
