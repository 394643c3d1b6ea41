// What a new hero owns of the forge's and the workshop's goods: a few pieces of equipment (of the first set and of
// the second tier, none worn, no helmet and no weapon), common and relic gems of several rarities, and materials.
#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

// The pieces, each with the unique id `accountId` × 100 + 50 and up.
inline constexpr const char* kStarterPieces[] = {"Equipment1022_2", "Equipment1023_4", "Equipment1024_3",
                                                 "Equipment1033_2"};

// Adds the pieces to the state's equipment and the gems and materials to its inventory.
void GiveStarterGear(UserFullState& state, std::int64_t accountId, DateTime now);

}  // namespace orbisk::sandbox
