/*
 * Keeps one army record in step with the server's pushes and answers counts from it. A push goes
 * through ArmyChanged, which folds its delta into the record in place and only then fires the
 * event, so a listener that reads the getters sees the new numbers. The total across places is not
 * stored but summed anew on each request.
 */
#include "state/user_army_manager.h"

#include <algorithm>

#include "gamedata/messages/army_state_ex.h"

namespace orbisk {
namespace {

// A removal for a timer that is not held does nothing, and an addition for one already held keeps
// the old entry with its InProgress, so neither a stray removal nor a repeated addition disturbs
// the list.
void ApplyHealingQueues(std::vector<Ref<AutoHealArmyData>>& queues, const std::vector<Ref<HealingQueueDelta>>& deltas) {
  for (const auto& delta : deltas) {
    if (!delta || !delta->AssociatedTimerId) continue;
    // Searched again for each delta, because the erase or push_back of the one before can
    // invalidate iterators into the vector.
    auto held = std::ranges::find_if(
        queues, [&](const Ref<AutoHealArmyData>& q) { return q->TimerId && q->TimerId == delta->AssociatedTimerId; });
    if (delta->ChangeKind == HealingQueueChangeKind::HealingQueueRemoved) {
      if (held != queues.end()) queues.erase(held);
    } else if (delta->ChangeKind == HealingQueueChangeKind::HealingQueueAdded && held == queues.end()) {
      auto queue = MakeRef<AutoHealArmyData>();
      queue->TimerId = delta->AssociatedTimerId;
      queue->InProgress = delta->InProgress;
      queues.push_back(queue);
    }
  }
}

}  // namespace

UserArmyManager::UserArmyManager(const Lifetime& lifetime)
    : _changed(lifetime, "Exception while firing event UserArmyManager->ArmyChanged: {0}",
               {.Guard = FireGuard::Exception, .Order = FireOrder::NewestFirst}) {}

void UserArmyManager::ArmyChanged(const Ref<CityArmyChangedNotification>& changed) {
  if (const auto& delta = changed->Delta) {
    auto& army = *_army;
    ArmyStateEx::ApplyDelta(army.CityTroops, delta->CityDelta);
    ArmyStateEx::ApplyDelta(army.HealingQueue, delta->HealingQueueDelta);
    ArmyStateEx::ApplyDelta(army.OutOfCityTroops, delta->OutOfCityDelta);
    ArmyStateEx::ApplyDelta(army.TrainQueue, delta->TrainQueueDelta);
    ArmyStateEx::ApplyDelta(army.BeastsTrainQueue, delta->BeastsTrainQueueDelta);
    ArmyStateEx::ApplyDelta(army.WoundedTroops, delta->WoundedDelta);
    ArmyStateEx::ApplyDelta(army.DeadTroops, delta->DeadDelta);
    ArmyStateEx::ApplyDelta(army.JointAttackTroops, delta->JointAttackDelta);
    ApplyHealingQueues(army.HealingQueues, delta->HealingQueuesDeltas);
  }
  // Fired even when the push has no delta; the record is then unchanged.
  _changed.Fire(changed);
}

void UserArmyManager::ListenArmyChange(const Lifetime& lifetime,
                                       std::function<void(const Ref<CityArmyChangedNotification>&)> handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}

Ref<ArmyState> UserArmyManager::GetTotalConsumingArmy() const {
  // Wraps a list as an ArmyState, the form Sum takes; the vector is copied but its Troop objects
  // stay shared with the record.
  const auto listed = [](const std::vector<Ref<Troop>>& troops) {
    auto army = MakeRef<ArmyState>();
    army->Troops = troops;
    return army;
  };
  const Ref<ArmyState> parts[] = {listed(_army->CityTroops), listed(_army->JointAttackTroops),
                                  listed(_army->OutOfCityTroops)};
  return ArmyStateEx::Sum(parts);
}

// Returns the first entry of the type, not a sum over entries; 0 when the city holds none.
std::uint64_t UserArmyManager::GetAmountInCity(const CombatUnitType& type) const {
  for (const auto& troop : _army->CityTroops) {
    if (troop->CombatUnitType && *troop->CombatUnitType == type) return troop->Amount;
  }
  return 0;
}

std::uint64_t UserArmyManager::GetAmountInCityTotal() const {
  std::uint64_t total = 0;
  for (const auto& troop : _army->CityTroops) total += troop->Amount;
  return total;
}

// With 5 of a type in the city, 3 in a joint attack and 2 outside, the summed army has one entry
// of 10 and that is returned.
std::uint64_t UserArmyManager::GetTotalAmount(const CombatUnitType& type) const {
  const auto total = GetTotalConsumingArmy();
  for (const auto& troop : total->Troops) {
    if (*troop->CombatUnitType == type) return troop->Amount;
  }
  return 0;
}

}  // namespace orbisk
