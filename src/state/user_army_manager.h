// UserArmyManager: the player's troops in all their places and queues, as the snapshot's record changed in place by
// each army push. Every troop list of the push is applied, the joint-attack troops too; the healing-queue changes
// are applied one by one in their order. Listeners are called newest first, each guarded.
#pragma once

#include <cstdint>
#include <vector>

#include "core/lifetime.h"
#include "gamedata/player_rule_views.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class UserArmyManager final : public IUserArmyManager {
 public:
  explicit UserArmyManager(const Lifetime& lifetime);

  void SetState(const Ref<UserArmyState>& army) { _army = army ? army : MakeRef<UserArmyState>(); }
  // The push CityArmyChanged.
  void ArmyChanged(const Ref<CityArmyChangedNotification>& changed);
  void ListenArmyChange(const Lifetime& lifetime, std::function<void(const Ref<CityArmyChangedNotification>&)> handler);

  const UserArmyState& UserArmy() const override { return *_army; }
  const Ref<UserArmyState>& UserArmyRecord() const noexcept { return _army; }
  const std::vector<Ref<Troop>>& CityArmy() const { return _army->CityTroops; }
  const std::vector<Ref<Troop>>& Training() const { return _army->TrainQueue; }
  const std::vector<Ref<Troop>>& BeastTraining() const { return _army->BeastsTrainQueue; }
  const std::vector<Ref<Troop>>& OutOfCityArmy() const { return _army->OutOfCityTroops; }
  const std::vector<Ref<Troop>>& WoundedArmy() const { return _army->WoundedTroops; }
  const std::vector<Ref<Troop>>& HealingArmy() const { return _army->HealingQueue; }
  const std::vector<Ref<AutoHealArmyData>>& HealingQueue() const { return _army->HealingQueues; }
  const std::vector<Ref<Troop>>& DeadArmy() const { return _army->DeadTroops; }

  bool IsTrainQueueEmpty() const override { return _army->TrainQueue.empty(); }
  bool IsBeastsTrainQueueEmpty() const override { return _army->BeastsTrainQueue.empty(); }
  bool IsHealQueueEmpty() const override { return _army->HealingQueue.empty(); }
  // A new sum of the city, joint-attack and out-of-city troops, one troop per unit type.
  Ref<ArmyState> GetTotalConsumingArmy() const;
  std::uint64_t GetAmountInCity(const CombatUnitType& type) const;
  std::uint64_t GetAmountInCityTotal() const;
  std::uint64_t GetTotalAmount(const CombatUnitType& type) const;

 private:
  Ref<UserArmyState> _army = MakeRef<UserArmyState>();
  ManagerEvent<Ref<CityArmyChangedNotification>> _changed;
};

}  // namespace orbisk
