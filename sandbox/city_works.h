// What the city's orders do when they end, for the sandbox's own set-ups (the forge and workshop given by the world):
// a building standing at a level on a cell, with its boosts, and a research learnt to a level; each is pushed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/date_time.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

// The cell holds the building at `level` (made when empty) as if its last level had just been built.
void PlaceBuilding(Player& player, const GDBundle& data, std::int32_t cellId, BuildingType type, std::int32_t level,
                   DateTime now, Outbox& outbox);
void LearnResearch(Player& player, const GDBundle& data, std::string_view researchId, std::int32_t level,
                   Outbox& outbox);
// The first empty cell that the type may stand on (its own kept cell, or one on its side of the walls); none when
// every such cell is taken.
std::optional<std::int32_t> FirstFreePlate(Player& player, const GDBundle& data, BuildingType type);

}  // namespace orbisk::sandbox
