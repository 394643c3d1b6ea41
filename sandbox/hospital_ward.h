// HospitalWard: the sandbox's hospital. Wounded units go into the healing queue as one batch under a heal timer; when
// the timer ends they are back in the city and the batch leaves the queue. Fallen units lie among the dead until
// they are resurrected. Every change is pushed as the army's change.
#pragma once

#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/timer_book.h"

namespace orbisk::sandbox::HospitalWard {

// Takes the troops (from the wounded when they are there) into a new batch healed in `duration`; the batch's timer.
Ref<TimerInfo> Admit(TimerBook& timers, Player& player, const std::vector<Ref<Troop>>& troops, DateTime now,
                     TimeSpan duration, Outbox& pushes);

// Lays the troops among the dead.
void Bury(Player& player, const std::vector<Ref<Troop>>& troops, Outbox& pushes);

// Dismisses wounded units instead of healing them: the troops leave the wounded waiting when those hold them all,
// else the one healing batch whose units they name exactly, whose timer then ends without healing anyone. False,
// with nothing changed, when neither holds them.
bool Dismiss(TimerBook& timers, Player& player, const std::vector<Ref<Troop>>& troops, Outbox& pushes);

// What a fight cost the player, by the game data's rules: of each row of troops lost, the share that survives
// (MaxWoundedTroopsPercent) is wounded as far as the hospital has room (HospitalCapacityValue less the units already
// wounded or healing) and goes into the healing queue as one batch under its timer (HealTime: 60 % of the training
// time, less the HealTimePercent and UnitsHealingSpeedPercent boosts, and ten minutes at least, so that the wounded
// still wait in the hospital when their army is home); the rest dies. Both are pushed.
struct Losses {
  std::vector<Ref<Troop>> Wounded;
  std::vector<Ref<Troop>> Dead;
};
Losses TakeLosses(SandboxWorld& world, Player& player, const std::vector<Ref<Troop>>& lost, Outbox& pushes);

// How long healing the troops takes by the healing rules and the player's boosts.
TimeSpan HealTime(const GDBundle& data, const Player& player, const std::vector<Ref<Troop>>& troops);

// The gold that bringing back the troops costs: 60 % of their training gold, at least 1 for any unit.
std::uint64_t ResurrectionGold(const GDBundle& data, const std::vector<Ref<Troop>>& troops);

}  // namespace orbisk::sandbox::HospitalWard
