#include "sandbox/army_changes.h"

#include <utility>

#include "sandbox/methods.h"
#include "sandbox/player_followers.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {
namespace {

void FollowUpkeep(SandboxWorld& world, Player& player, Outbox& pushes) {
  if (player.State) SettleUpkeep(*player.State, world.GameData().Bundle(), &pushes);
}

[[maybe_unused]] const bool kFollowing = AddPlayerFollower(&FollowUpkeep);

}  // namespace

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

std::uint64_t ArmyUpkeep(const UserArmyState& army, const GDBundle& data) {
  std::uint64_t upkeep = 0;
  for (const auto* troops : {&army.CityTroops, &army.OutOfCityTroops}) {
    for (const auto& troop : *troops) {
      if (!troop || !troop->CombatUnitType) continue;
      for (const auto& unit : data.CombatUnitRequirements) {
        if (unit && unit->UnitType && unit->UnitType->Name.Value() == troop->CombatUnitType->Name.Value()) {
          upkeep += unit->Upkeep * troop->Amount;
          break;
        }
      }
    }
  }
  return upkeep;
}

bool SettleUpkeep(UserFullState& state, const GDBundle& data, Outbox* pushes) {
  const auto upkeep = state.UserArmy ? ArmyUpkeep(*state.UserArmy, data) : 0;
  if (!state.Boosts) state.Boosts = MakeRef<ExtendedBoostList>();
  Ref<BoostValueWithProvider> entry;
  for (const auto& boost : state.Boosts->Boosts)
    if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == BoostKind::ArmyUpkeepValue)
      entry = boost;
  if (!entry) {
    if (upkeep == 0) return false;
    entry = MakeRef<BoostValueWithProvider>();
    entry->BoostWithProvider = MakeRef<BoostWithProvider>();
    entry->BoostWithProvider->BoostKind = BoostKind::ArmyUpkeepValue;
    entry->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
    entry->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::UndefinedProvider);
    state.Boosts->Boosts.push_back(entry);
  } else if (entry->Value == upkeep) {
    return false;
  }
  entry->Value = upkeep;
  if (pushes) {
    ExtendedBoostList changed;
    changed.Boosts.push_back(entry);
    pushes->Push<push::BoostChanged>(changed);
  }
  return true;
}

}  // namespace orbisk::sandbox
