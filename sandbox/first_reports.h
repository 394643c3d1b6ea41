// FirstReports: the system reports the sandbox writes of what the world does to a player's standing in alliances: a
// new player's invitation from each alliance that invites newcomers, the alliance the player joined and the one the
// player left.
#pragma once

#include "sandbox/outbox.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox::FirstReports {

// A new player's first reports: an invitation report for every alliance that invites the player.
void WriteNewPlayer(SandboxWorld& world, Player& player, Outbox& pushes);
// The player is now a member of `alliance`.
void WriteJoined(Player& player, const Ref<AllianceInfo>& alliance, DateTime now, Outbox& pushes);
// The player has left `alliance`.
void WriteLeft(Player& player, const Ref<AllianceInfo>& alliance, DateTime now, Outbox& pushes);

}  // namespace orbisk::sandbox::FirstReports
