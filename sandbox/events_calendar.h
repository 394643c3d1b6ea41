// The kingdom's events calendar: what the world's clock does to it.
#pragma once

#include <cstdint>

#include "protocol/messages.h"

namespace orbisk::sandbox {

class SandboxWorld;
struct Player;

// The halls' shields as the calendar's cycle has them now: up while an item of the cycle with shields up runs, down
// otherwise.
AllianceHallState HallShieldsNow(SandboxWorld& world);
AllianceHallState HallShieldsAt(SandboxWorld& world, std::int64_t utcTicks);

// Pushes CalendarStateUpdated to every account once an item of the calendar has started, ended or left the archive
// since the last call; nothing before the calendar was first asked for.
void PushCalendarChanges(SandboxWorld& world);

// The player has done `count` of a ladder's task (resources gathered, influence gained, units trained): each personal
// ladder running with that task adds its points, per thousand for the resources gathered. The goals that the points
// pass pay once the work is done.
void EarnLadderPoints(SandboxWorld& world, Player& player, TaskType task, std::uint64_t count);

}  // namespace orbisk::sandbox
