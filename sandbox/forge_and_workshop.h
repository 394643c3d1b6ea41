// A city with a forge and a workshop at their first level and the first level of the research that opens the
// forge's first tier. The sandbox's cheat command "forge" gives them to the signed-in player; journeys give them
// through the world.
#pragma once

#include "core/date_time.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

inline constexpr const char* kForgeResearch = "Tech101";

// Raises each building the city lacks on the first free plate it may stand on (none when no plate is free), learns
// the research, and pushes each change. False when a building found no plate.
bool GiveForgeAndWorkshop(Player& player, const GDBundle& gameData, DateTime now, Outbox& pushes);

}  // namespace orbisk::sandbox
