// The rewards of a day of the check-in calendar, from the game data's days, seven a week.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

// The loot container of day `day` (1 to 7) of week `week` (from 1); none for a day outside the week, a week before
// the first or past the game data's days, or a loot id the data lack.
Ref<LootContainerDescriptor> DailyBonusLoot(const GameDataStorage& data, std::int32_t day, std::int32_t week);

}  // namespace orbisk
