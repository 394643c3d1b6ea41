/*
 * Moves a player's troops between the lists of the army: lost units are split into wounded and
 * dead, the wounded heal in batches, and a finished batch returns to the city. Two records must
 * stay in step, the HealingQueue totals per unit type and the HealingQueues rows, one per batch
 * and tied to its timer by id. Admit adds to both; the timer's step or Dismiss takes the units out
 * of both again. The changes to the lists are gathered in a delta, which is pushed once they are
 * made.
 */
#include "sandbox/hospital_ward.h"

#include <algorithm>
#include <cmath>

#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_consts_provider.h"
#include "gamedata/messages/army_state_ex.h"
#include "gamedata/requirements_manager.h"
#include "sandbox/army_changes.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox::HospitalWard {
namespace {

// The share of the training gold that a resurrection costs; the sandbox grants no boost that lowers it.
constexpr std::uint64_t kResurrectionPercent = 60;

// The least a batch of a fight's wounded takes to heal. The sample data's first tiers train in a second or two, so
// by the healing rules alone their wounded were well before their army was home and no player met them in the
// hospital; ten minutes is also past the free speed-up's five, so that speeding the batch up takes a card.
constexpr std::int64_t kLeastHealSeconds = 600;

// A single row must hold the whole amount, since rows aren't summed: rows of 6 and 4 don't hold
// 10.
bool Holds(const std::vector<Ref<Troop>>& list, const Troop& troop) {
  for (const auto& held : list) {
    if (held && held->CombatUnitType && troop.CombatUnitType && *held->CombatUnitType == *troop.CombatUnitType &&
        held->Amount >= troop.Amount) {
      return true;
    }
  }
  return false;
}

// The batch is healed: its units are back in the city and its row leaves the queue.
const TimerStepKind<ArmyState> kHealed("Hospital.Healed", [](SandboxWorld&, Player& owner, const ArmyState& batch,
                                                             const TimerInfo& timer, Outbox& out) {
  auto& held = ArmyOf(owner);
  auto done = MakeRef<UserArmyDelta>();
  // The batch names the units that Admit added to the HealingQueue, so these amounts come out of
  // the totals while the units of other batches stay in them.
  for (const auto& troop : batch.Troops) {
    if (!troop || !troop->CombatUnitType) continue;
    ArmyStateEx::Decrease(held.HealingQueue, troop->CombatUnitType, troop->Amount, "HealingQueue");
    ArmyStateEx::Increase(held.CityTroops, troop->CombatUnitType, troop->Amount);
    done->HealingQueueDelta.push_back(DeltaOf(*troop, false));
    done->CityDelta.push_back(DeltaOf(*troop, true));
  }
  auto removed = MakeRef<HealingQueueDelta>();
  removed->ChangeKind = HealingQueueChangeKind::HealingQueueRemoved;
  removed->AssociatedTimerId = timer.Id;
  // Rows are matched by the value of the timer's id, not by reference, so it doesn't matter which
  // copy of the id a row holds.
  std::erase_if(held.HealingQueues, [&](const Ref<AutoHealArmyData>& queue) {
    return queue && queue->TimerId && timer.Id && queue->TimerId->Id.Value() == timer.Id->Id.Value();
  });
  done->HealingQueuesDeltas.push_back(removed);
  PushArmy(out, UserArmyStateChangeType::HealFinished, done);
});

}  // namespace

// A timer and a batch are made even when no row has units, so call it with at least one that has,
// as TakeLosses does.
Ref<TimerInfo> Admit(TimerBook& timers, Player& player, const std::vector<Ref<Troop>>& troops, DateTime now,
                     TimeSpan duration, Outbox& pushes) {
  auto& army = ArmyOf(player);
  auto batch = MakeRef<ArmyState>();
  auto delta = MakeRef<UserArmyDelta>();
  for (const auto& troop : troops) {
    if (!troop || !troop->CombatUnitType || troop->Amount == 0) continue;
    // The batch gets rows of its own, so a later change to the amounts in the caller's list can't
    // alter what the timer heals.
    batch->Troops.push_back(MakeRef<Troop>(*troop));
    // Units that aren't waiting among the wounded enter the queue without being taken from another
    // list.
    if (Holds(army.WoundedTroops, *troop)) {
      ArmyStateEx::Decrease(army.WoundedTroops, troop->CombatUnitType, troop->Amount, "WoundedTroops");
      delta->WoundedDelta.push_back(DeltaOf(*troop, false));
    }
    ArmyStateEx::Increase(army.HealingQueue, troop->CombatUnitType, troop->Amount);
    delta->HealingQueueDelta.push_back(DeltaOf(*troop, true));
  }
  // The timer must start first, because the queue row and the pushed delta both carry its id.
  auto timer = timers.Start(player, TimerKind::HealTimer, now, duration, pushes, kHealed(*batch));
  auto queue = MakeRef<AutoHealArmyData>();
  queue->TimerId = timer->Id;
  queue->InProgress = batch;
  army.HealingQueues.push_back(queue);
  auto added = MakeRef<HealingQueueDelta>();
  added->ChangeKind = HealingQueueChangeKind::HealingQueueAdded;
  added->AssociatedTimerId = timer->Id;
  added->InProgress = MakeRef<ArmyState>(*batch);
  delta->HealingQueuesDeltas.push_back(added);
  PushArmy(pushes, UserArmyStateChangeType::HealStarted, delta);
  return timer;
}

// Only adds to the dead and takes nothing from the other lists, so the units must have left those
// already.
void Bury(Player& player, const std::vector<Ref<Troop>>& troops, Outbox& pushes) {
  auto& army = ArmyOf(player);
  auto delta = MakeRef<UserArmyDelta>();
  for (const auto& troop : troops) {
    if (!troop || !troop->CombatUnitType || troop->Amount == 0) continue;
    ArmyStateEx::Increase(army.DeadTroops, troop->CombatUnitType, troop->Amount);
    delta->DeadDelta.push_back(DeltaOf(*troop, true));
  }
  PushArmy(pushes, UserArmyStateChangeType::Killed, delta);
}

namespace {

// The rows with units, one per unit type, summed.
std::vector<Ref<Troop>> Listed(const std::vector<Ref<Troop>>& troops) {
  std::vector<Ref<Troop>> listed;
  for (const auto& troop : troops) {
    if (!troop || !troop->CombatUnitType || troop->Amount == 0) continue;
    ArmyStateEx::Increase(listed, troop->CombatUnitType, troop->Amount);
  }
  return listed;
}

// Listed leaves one row per unit type on both sides, so equal lengths and a match for each row
// mean equal lists. A batch with rows of 10 and 5 of one unit matches 15 of it, but not 10.
bool SameUnits(const std::vector<Ref<Troop>>& listed, const ArmyState& batch) {
  const auto held = Listed(batch.Troops);
  if (held.size() != listed.size()) return false;
  return std::ranges::all_of(listed, [&](const Ref<Troop>& troop) {
    return std::ranges::any_of(held, [&](const Ref<Troop>& other) {
      return *other->CombatUnitType == *troop->CombatUnitType && other->Amount == troop->Amount;
    });
  });
}

}  // namespace

// The waiting wounded are tried first and must hold all the rows; troops that are partly waiting
// and partly healing are refused. A healing batch can only go as a whole, since one timer covers
// all of it.
bool Dismiss(TimerBook& timers, Player& player, const std::vector<Ref<Troop>>& troops, Outbox& pushes) {
  auto& army = ArmyOf(player);
  const auto listed = Listed(troops);
  if (listed.empty()) return false;
  auto delta = MakeRef<UserArmyDelta>();
  if (std::ranges::all_of(listed, [&](const Ref<Troop>& troop) { return Holds(army.WoundedTroops, *troop); })) {
    for (const auto& troop : listed) {
      ArmyStateEx::Decrease(army.WoundedTroops, troop->CombatUnitType, troop->Amount, "WoundedTroops");
      delta->WoundedDelta.push_back(DeltaOf(*troop, false));
    }
    PushArmy(pushes, UserArmyStateChangeType::Dismissed, delta);
    return true;
  }
  const auto batch = std::ranges::find_if(army.HealingQueues, [&](const Ref<AutoHealArmyData>& queue) {
    return queue && queue->TimerId && queue->InProgress && SameUnits(listed, *queue->InProgress);
  });
  if (batch == army.HealingQueues.end()) return false;
  // Kept before the erase, which makes the iterator invalid; the delta and the cancel below still
  // need the id.
  const auto timerId = (*batch)->TimerId;
  army.HealingQueues.erase(batch);
  for (const auto& troop : listed) {
    ArmyStateEx::Decrease(army.HealingQueue, troop->CombatUnitType, troop->Amount, "HealingQueue");
    delta->HealingQueueDelta.push_back(DeltaOf(*troop, false));
  }
  auto removed = MakeRef<HealingQueueDelta>();
  removed->ChangeKind = HealingQueueChangeKind::HealingQueueRemoved;
  removed->AssociatedTimerId = timerId;
  delta->HealingQueuesDeltas.push_back(removed);
  timers.Cancel(player, *timerId, pushes);
  PushArmy(pushes, UserArmyStateChangeType::Dismissed, delta);
  return true;
}

TimeSpan HealTime(const GDBundle& data, const Player& player, const std::vector<Ref<Troop>>& troops) {
  const auto percent = BoostBagEx::DecreaseByPercent(RequirementsManager::HealAndResurrectPercent,
                                                     BoostValue(player, BoostKind::HealTimePercent));
  std::uint64_t seconds = 0;
  for (const auto& troop : troops) {
    if (!troop || !troop->CombatUnitType) continue;
    for (const auto& descriptor : data.CombatUnitRequirements) {
      if (descriptor && descriptor->UnitType && *descriptor->UnitType == *troop->CombatUnitType) {
        // The training time of one unit is cut first, then multiplied by the amount, and the speed
        // boost lowers the product. With 100 seconds of training and a percent of 60, ten units
        // take 600 seconds before that boost. A unit without a descriptor adds no time.
        seconds += BoostBagEx::DecreaseByPercent(troop->Amount * (descriptor->TimeInSecs * percent / 100),
                                                 BoostValue(player, BoostKind::UnitsHealingSpeedPercent));
        break;
      }
    }
  }
  // At least one second, so that a list without known units still gives a duration above zero.
  return TimeSpan::FromSeconds(static_cast<std::int64_t>(std::max<std::uint64_t>(1, seconds)));
}

Losses TakeLosses(SandboxWorld& world, Player& player, const std::vector<Ref<Troop>>& lost, Outbox& pushes) {
  const auto& data = world.GameData().Bundle();
  const double surviving = std::clamp(GameConstsProvider::Construct(data.Consts).MaxWoundedTroopsPercent, 0.0, 1.0);
  auto& army = ArmyOf(player);
  std::uint64_t inCare = 0;
  for (const auto& troop : army.WoundedTroops) inCare += troop ? troop->Amount : 0;
  for (const auto& troop : army.HealingQueue) inCare += troop ? troop->Amount : 0;
  const auto capacity = BoostValue(player, BoostKind::HospitalCapacityValue);
  // The amounts are unsigned, so a hospital filled beyond its capacity must give zero here instead
  // of wrapping round to a huge room.
  std::uint64_t room = capacity > inCare ? capacity - inCare : 0;
  Losses losses;
  for (const auto& troop : lost) {
    if (!troop || !troop->CombatUnitType || troop->Amount == 0) continue;
    // The share is rounded down and then limited by the room, which earlier rows use up first;
    // what is left of the row dies. With a share of 0.5 and room for 5, a loss of 15 gives 7, cut
    // to 5 wounded, and 10 dead, and later rows find no room.
    const auto share = static_cast<std::uint64_t>(std::floor(static_cast<double>(troop->Amount) * surviving));
    const auto wounded = std::min(share, room);
    room -= wounded;
    if (wounded > 0) {
      auto row = MakeRef<Troop>(*troop);
      row->Amount = wounded;
      losses.Wounded.push_back(row);
    }
    if (troop->Amount > wounded) {
      auto row = MakeRef<Troop>(*troop);
      row->Amount = troop->Amount - wounded;
      losses.Dead.push_back(row);
    }
  }
  if (!losses.Wounded.empty()) {
    // The least time is applied here and not in HealTime, which goes on telling the time by the
    // rules alone.
    const auto time = std::max(HealTime(data, player, losses.Wounded), TimeSpan::FromSeconds(kLeastHealSeconds));
    Admit(world.Timers(), player, losses.Wounded, world.Now(), time, pushes);
  }
  if (!losses.Dead.empty()) Bury(player, losses.Dead, pushes);
  return losses;
}

std::uint64_t ResurrectionGold(const GDBundle& data, const std::vector<Ref<Troop>>& troops) {
  std::uint64_t gold = 0;
  std::uint64_t units = 0;
  for (const auto& troop : troops) {
    if (!troop || !troop->CombatUnitType) continue;
    units += troop->Amount;
    for (const auto& descriptor : data.CombatUnitRequirements) {
      if (descriptor && descriptor->UnitType && *descriptor->UnitType == *troop->CombatUnitType) {
        gold += descriptor->Gold * troop->Amount;
        break;
      }
    }
  }
  // The percentage is taken once, from the sum, so rounding down doesn't add up over the rows. A
  // training cost of 5 gives 300 and so 3 gold; a cost of 1 gives 60, which would round to nothing
  // and is raised to 1. No units cost 0.
  const std::uint64_t share = gold * kResurrectionPercent;
  return share < 100 && units != 0 ? 1 : share / 100;
}

}  // namespace orbisk::sandbox::HospitalWard
