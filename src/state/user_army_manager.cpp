#include "state/user_army_manager.h"

#include <algorithm>

#include "state/army_arithmetic.h"

namespace orbisk {
namespace {

void ApplyHealingQueues(std::vector<Ref<AutoHealArmyData>>& queues, const std::vector<Ref<HealingQueueDelta>>& deltas) {
  for (const auto& delta : deltas) {
    if (!delta || !delta->AssociatedTimerId) continue;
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
    army::ApplyDelta(army.CityTroops, delta->CityDelta, "CityDelta");
    army::ApplyDelta(army.HealingQueue, delta->HealingQueueDelta, "HealingQueueDelta");
    army::ApplyDelta(army.OutOfCityTroops, delta->OutOfCityDelta, "OutOfCityDelta");
    army::ApplyDelta(army.TrainQueue, delta->TrainQueueDelta, "TrainQueueDelta");
    army::ApplyDelta(army.BeastsTrainQueue, delta->BeastsTrainQueueDelta, "BeastsTrainQueueDelta");
    army::ApplyDelta(army.WoundedTroops, delta->WoundedDelta, "WoundedDelta");
    army::ApplyDelta(army.DeadTroops, delta->DeadDelta, "DeadDelta");
    army::ApplyDelta(army.JointAttackTroops, delta->JointAttackDelta, "JointAttackDelta");
    ApplyHealingQueues(army.HealingQueues, delta->HealingQueuesDeltas);
  }
  _changed.Fire(changed);
}

void UserArmyManager::ListenArmyChange(const Lifetime& lifetime,
                                       std::function<void(const Ref<CityArmyChangedNotification>&)> handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}

Ref<ArmyState> UserArmyManager::GetTotalConsumingArmy() const {
  return army::Sum({&_army->CityTroops, &_army->JointAttackTroops, &_army->OutOfCityTroops});
}

std::uint64_t UserArmyManager::GetAmountInCity(const CombatUnitType& type) const {
  auto wanted = MakeRef<CombatUnitType>(type);
  for (const auto& troop : _army->CityTroops) {
    if (army::SameType(troop->CombatUnitType, wanted)) return troop->Amount;
  }
  return 0;
}

std::uint64_t UserArmyManager::GetAmountInCityTotal() const {
  std::uint64_t total = 0;
  for (const auto& troop : _army->CityTroops) total += troop->Amount;
  return total;
}

std::uint64_t UserArmyManager::GetTotalAmount(const CombatUnitType& type) const {
  auto wanted = MakeRef<CombatUnitType>(type);
  const auto total = GetTotalConsumingArmy();
  for (const auto& troop : total->Troops) {
    if (army::SameType(troop->CombatUnitType, wanted)) return troop->Amount;
  }
  return 0;
}

}  // namespace orbisk
