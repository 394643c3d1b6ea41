// A hero that has been played for a while: a level above the first with part of the way to the next, energy below
// its maximum, unspent points in both talent trees, and worn gear, the four pieces of the first set and a two-handed
// weapon. The sandbox's cheat command "hero" gives it to the signed-in player; journeys give it through the world.
#pragma once

#include <cstdint>
#include <span>

#include "core/date_time.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

// The hero's level and the gear it wears after OutfitHero.
inline constexpr std::uint32_t kOutfitLevel = 6;
inline constexpr const char* kOutfitSetPieces[] = {"Equipment1021_2", "Equipment1022_3", "Equipment1023_2",
                                                   "Equipment1024_4"};
inline constexpr const char* kOutfitTwoHanded = "Equipment1026_5";

// Changes the player's hero, inventory and equipment so, and pushes each change.
void OutfitHero(Player& player, const GDBundle& gameData, DateTime now, Outbox& pushes);
// The same gear, all worn, as another player's record shows it.
Ref<EquipmentItems> OutfitGear(std::int64_t accountId);

// Gives the player `count` pieces, none worn, the descriptors taken in turn, with ids from `firstUid` on, after taking
// away those an earlier call gave from the same id on; pushes the change as a server pushes pieces gained and lost.
void GivePiecesInTurn(Player& player, std::span<const char* const> descriptors, int count, std::int64_t firstUid,
                      Outbox& pushes);

}  // namespace orbisk::sandbox
