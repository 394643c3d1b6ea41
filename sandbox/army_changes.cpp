#include "sandbox/army_changes.h"

#include <utility>

#include "sandbox/methods.h"

namespace orbisk::sandbox {

UserArmyState& ArmyOf(UserFullState& state) {
  if (!state.UserArmy) state.UserArmy = MakeRef<UserArmyState>();
  return *state.UserArmy;
}

UserArmyState& ArmyOf(Player& player) { return ArmyOf(*player.State); }

Ref<TroopDelta> DeltaOf(const CombatUnitType& unit, std::int64_t delta) {
  auto change = MakeRef<TroopDelta>();
  change->CombatUnitType = MakeRef<CombatUnitType>(unit);
  change->Delta = delta;
  return change;
}

Ref<TroopDelta> DeltaOf(const Troop& troop, bool comes) {
  const auto amount = static_cast<std::int64_t>(troop.Amount);
  return DeltaOf(*troop.CombatUnitType, comes ? amount : -amount);
}

void PushArmy(Outbox& pushes, UserArmyStateChangeType action, Ref<UserArmyDelta> delta) {
  CityArmyChangedNotification changed;
  changed.Action = action;
  changed.Delta = std::move(delta);
  pushes.Push<push::CityArmyChanged>(changed);
}

}  // namespace orbisk::sandbox
