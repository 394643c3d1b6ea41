// The kingdom's events calendar: what the world's clock does to it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "protocol/messages.h"
#include "sandbox/outbox.h"

namespace orbisk::sandbox {

class SandboxWorld;
struct Player;

// The halls' shields now, as the calendar's cycle has them (or as a test set them, for good).
AllianceHallState HallShieldsNow(SandboxWorld& world);
// The debug cheat sets the halls' shields: the calendar's cycle starts again now at the stage of `state` (three days
// up, one day down), so that the calendar, the halls and their popups agree; every player is told of the shields and
// of the calendar's change.
void SetHallShields(SandboxWorld& world, std::int64_t self, Outbox& pushes, AllianceHallState state);
// The push that tells the account the shields of its kingdom's halls are now `state`.
AllianceHallsStateChangedNotification HallsTurned(SandboxWorld& world, std::int64_t account, AllianceHallState state);
// The halls' shields as the calendar's cycle has them: up while an item of the cycle with shields up runs, down
// otherwise.
AllianceHallState HallShieldsAt(SandboxWorld& world, std::int64_t utcTicks);

// Pushes CalendarStateUpdated to every account once an item of the calendar has started, ended or left the archive
// since the last call; nothing before the calendar was first asked for.
void PushCalendarChanges(SandboxWorld& world);

// The player has done `count` of a ladder's task (resources gathered, influence gained, units trained, health taken
// from monsters and camps): each ladder running with that task adds its points, per thousand for the resources
// gathered and the health taken; an alliance ladder's are the player's contribution, while in an alliance. The goals
// that the points pass pay once the work is done.
void EarnLadderPoints(SandboxWorld& world, Player& player, TaskType task, std::uint64_t count);
// The task of the health taken from a monster or a camp of the level.
inline TaskType CreepDamageTask(std::int32_t level) {
  return static_cast<TaskType>(static_cast<std::int32_t>(TaskType::TaskDamageCreepT1) + std::clamp(level, 1, 6) - 1);
}

}  // namespace orbisk::sandbox
