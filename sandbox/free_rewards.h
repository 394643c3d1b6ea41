// The free rewards that the sandbox grants outside any request of the game: a prize chest of the kingdom (the
// cheat command "prize") and a scout chest ready to open (the cheat command "chest"); journeys grant them through
// the world.
#pragma once

#include "core/date_time.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

// Adds a registration prize with three items to the player's pending prizes and pushes it.
void GrantCustomPrize(Player& player, DateTime now, Outbox& pushes);
// Adds the registration prize to a new player's pending prizes, which its first sign-in brings.
void GiveRegistrationBonus(Player& player, DateTime now);
// Makes the scout chest claimable now and pushes its state.
void ReadyScoutChest(Player& player, Outbox& pushes);

}  // namespace orbisk::sandbox
