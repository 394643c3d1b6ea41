/*
 * Keeps a player's army record, and holds the upkeep boost and the growth of food in step with the
 * troops. SettleUpkeep first sets the boost from ArmyUpkeep and then works out the food's growth
 * from the boosts, so that order matters. FollowUpkeep is registered as a player follower during
 * static initialisation and runs this with pushes. The remaining functions build and send troop
 * changes and limit the size of one training.
 */
#include "sandbox/army_changes.h"

#include <algorithm>
#include <utility>

#include "gamedata/boost_bag_ex.h"

#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/player_boosts.h"
#include "sandbox/player_followers.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {
namespace {

void FollowUpkeep(SandboxWorld& world, Player& player, Outbox& pushes) {
  if (player.State) SettleUpkeep(*player.State, world.GameData().Bundle(), world.Now(), &pushes);
}

// Exists for the call in its initialiser, which registers the follower; nothing reads the value,
// hence the attribute.
[[maybe_unused]] const bool kFollowing = AddPlayerFollower(&FollowUpkeep);

// Keeps the `ArmyUpkeepValue` boost at what the army eats; whether it changed.
bool SettleUpkeepBoost(UserFullState& state, const GDBundle& data, Outbox* pushes) {
  const auto upkeep = state.UserArmy ? ArmyUpkeep(*state.UserArmy, data) : 0;
  if (!state.Boosts) state.Boosts = MakeRef<ExtendedBoostList>();
  Ref<BoostValueWithProvider> entry;
  for (const auto& boost : state.Boosts->Boosts)
    if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == BoostKind::ArmyUpkeepValue)
      entry = boost;
  if (!entry) {
    // No entry is made for an army that eats nothing. An entry already there is set to 0 and
    // pushed instead of removed, so the client sees the upkeep fall.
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
    // Only the changed entry is sent, not the player's whole list.
    changed.Boosts.push_back(entry);
    pushes->Push<push::BoostChanged>(changed);
  }
  return true;
}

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

// The troop must have its unit type set. The amount is made signed before the minus, so 30 troops
// leaving give -30.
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

// Units are matched by name, and one without a descriptor adds nothing. 100 troops of upkeep 3 in
// the city and 20 of upkeep 5 outside give 400; queued and wounded troops are not counted.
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

std::uint64_t TrainCapacity(const Player& player, const GDBundle& data, const CombatUnitDescriptor& unit) {
  const PlayerBoosts boosts(player, data);
  // A unit without a type is treated as an ordinary troop, not as a beast.
  if (!unit.UnitType || unit.UnitType->Kind != CombatUnitKind::Beasts)
    return BoostBagEx::IncreaseByPercent(boosts, boosts.GetCurrentValue(BoostKind::TrainCapacityValue),
                                         {BoostKind::UnitsTrainQueueSizePercent, BoostKind::UnitsTrainSizePercent});
  // Counts room taken, not heads: each beast weighs its descriptor's Size.
  std::uint64_t held = 0;
  if (player.State && player.State->UserArmy) {
    const auto& army = *player.State->UserArmy;
    for (const auto* troops : {&army.CityTroops, &army.OutOfCityTroops, &army.TrainQueue, &army.BeastsTrainQueue,
                               &army.WoundedTroops, &army.HealingQueue}) {
      for (const auto& troop : *troops) {
        if (!troop || !troop->CombatUnitType || troop->CombatUnitType->Kind != CombatUnitKind::Beasts) continue;
        for (const auto& descriptor : data.CombatUnitRequirements)
          if (descriptor && descriptor->UnitType && *descriptor->UnitType == *troop->CombatUnitType) {
            held += troop->Amount * descriptor->Size;
            break;
          }
      }
    }
  }
  const auto room = boosts.GetCurrentValue(BoostKind::BeastsMaxAliveNumberValue);
  // With room 100, 70 held and size 8, 30 / 8 lets 3 more fit. The test comes first because the
  // unsigned subtraction would wrap when more is held than there is room for, and a size of 0
  // would divide by zero.
  const auto fits = unit.Size == 0 || room <= held ? 0 : (room - held) / unit.Size;
  return std::min(fits, boosts.GetCurrentValue(BoostKind::BeastsTrainCapacityValue));
}

double FoodPerSecond(const UserFullState& state, const GDBundle& data) {
  // The cast comes before the division to keep fractions: 1800 an hour is 0.5 a second.
  return static_cast<double>(BoostBagEx::GetFoodProductionPerHour(PlayerBoosts(state, data))) / 3600.0;
}

bool SettleUpkeep(UserFullState& state, const GDBundle& data, DateTime now, Outbox* pushes) {
  const bool boost = SettleUpkeepBoost(state, data, pushes);
  const auto food = state.Inventory ? InventoryEntry(state, "Food", false) : nullptr;
  if (!food) return boost;
  const auto perSecond = FoodPerSecond(state, data);
  // An unchanged rate leaves the entry's date alone and sends no food push.
  if (food->Delta == perSecond) return boost;
  // Must run before the new rate is set, so that the time already passed counts at the old one: 10
  // seconds at 2 a second are worth 20 food, even if the rate now drops to 1.
  Settle(*food, now);
  food->Delta = perSecond;
  food->LastUpdate = now.Ticks();
  if (pushes) {
    InventoryItems changed;
    changed.Items.push_back(MakeRef<InventoryItem>(*food));
    pushes->Push<push::InventoryChanged>(changed);
  }
  return true;
}

}  // namespace orbisk::sandbox
