/*
 * Holds the arithmetic of troop stats and training limits as free functions that keep no state.
 * Stats pick their boosts through a table keyed by unit kind, then apply them to the descriptor's
 * base values. For beasts, the total from BeastsSizeSum is meant to be passed to TrainCapacity,
 * whose result can in turn bound StartCount.
 */
#include "screens/army/troop_rules.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/boosts_bag.h"
#include "gamedata/i_game_data_storage.h"
#include "state/user_army_manager.h"

namespace orbisk::TroopRules {
namespace {

struct KindRow {
  CombatUnitKind kind;
  StatBoosts boosts;
};

// Beasts have no health boost of their own, hence the empty third entry; BoostedHealth tests for
// it before dereferencing.
constexpr KindRow kKinds[] = {
    {CombatUnitKind::Beasts, {BoostKind::BeastsAttackPercent, BoostKind::BeastsDefencePercent, std::nullopt}},
    {CombatUnitKind::Infantry,
     {BoostKind::InfantryAttackPercent, BoostKind::InfantryDefencePercent, BoostKind::InfantryHealthPercent}},
    {CombatUnitKind::Cavalry,
     {BoostKind::CavalryAttackPercent, BoostKind::CavalryDefencePercent, BoostKind::CavalryHealthPercent}},
    {CombatUnitKind::Archers,
     {BoostKind::ArchersAttackPercent, BoostKind::ArchersDefencePercent, BoostKind::ArchersHealthPercent}},
    {CombatUnitKind::Siege,
     {BoostKind::SiegeAttackPercent, BoostKind::SiegeDefencePercent, BoostKind::SiegeHealthPercent}},
    {CombatUnitKind::Spies,
     {BoostKind::SpiesAttackPercent, BoostKind::SpiesDefencePercent, BoostKind::SpiesHealthPercent}},
};

CombatUnitKind KindOf(const CombatUnitDescriptor& unit) {
  // A descriptor without a unit type falls back to the enumerator with value zero.
  return unit.UnitType ? unit.UnitType->Kind : CombatUnitKind{};
}

bool Holds(const std::vector<Ref<TroopDelta>>& deltas, const CombatUnitType& type) {
  // Types are compared by value, not by reference, so a separate object describing the same type
  // still matches.
  return std::ranges::any_of(deltas, [&](const Ref<TroopDelta>& delta) {
    return delta && delta->CombatUnitType && *delta->CombatUnitType == type;
  });
}

}  // namespace

StatBoosts BoostsOf(CombatUnitKind kind) {
  for (const auto& row : kKinds)
    if (row.kind == kind) return row.boosts;
  return {BoostKind::ArchersAttackPercent, BoostKind::ArchersDefencePercent, BoostKind::SpiesHealthPercent};
}

std::uint64_t BoostedAttack(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit) {
  return BoostBagEx::IncreaseByPercent(bag, unit.Attack,
                                       {BoostsOf(KindOf(unit)).attack, BoostKind::UnitsAttackPercent});
}

std::uint64_t BoostedDefence(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit) {
  return BoostBagEx::IncreaseByPercent(bag, unit.Defence,
                                       {BoostsOf(KindOf(unit)).defence, BoostKind::UnitsDefencePercent});
}

std::uint64_t BoostedHealth(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit) {
  std::uint64_t health = BoostBagEx::IncreaseByPercent(bag, unit.Health, {BoostKind::UnitsHealthPercent});
  const auto own = BoostsOf(KindOf(unit)).health;
  if (KindOf(unit) != CombatUnitKind::Beasts && own)
    health += BoostBagEx::IncreaseByPercent(bag, unit.Health, {*own}) - unit.Health;
  return health;
}

std::uint64_t BeastsSizeSum(const UserArmyManager& army, const IGameDataStorage& data) {
  std::uint64_t sum = 0;
  // Beasts take up room wherever they are: in training, in the city, healing, outside or wounded.
  // Both training queues are scanned, and the kind check below picks out the beasts.
  for (const auto* queue : {&army.Training(), &army.BeastTraining(), &army.CityArmy(), &army.HealingArmy(),
                            &army.OutOfCityArmy(), &army.WoundedArmy()}) {
    for (const auto& troop : *queue) {
      if (!troop || !troop->CombatUnitType || troop->CombatUnitType->Kind != CombatUnitKind::Beasts) continue;
      const auto descriptor = data.GetDescriptorForCombatUnit(*troop->CombatUnitType);
      // Room is counted in size, not heads: 3 beasts of size 5 add 15. A type without a descriptor
      // adds nothing.
      if (descriptor) sum += troop->Amount * descriptor->Size;
    }
  }
  return sum;
}

std::uint64_t TrainCapacity(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit, std::uint64_t beastsHeld) {
  if (KindOf(unit) == CombatUnitKind::Beasts) {
    const std::uint64_t room = bag.GetCurrentValue(BoostKind::BeastsMaxAliveNumberValue);
    // The comparison keeps the unsigned subtraction from wrapping when the beasts held already
    // exceed the room.
    const std::uint64_t free = room > beastsHeld ? room - beastsHeld : 0;
    // Room 100 with 70 held leaves 30, which fits 3 beasts of size 8; the train capacity may lower
    // that further. Size 0 yields 0 instead of a division by zero.
    const std::uint64_t fits = unit.Size == 0 ? 0 : free / unit.Size;
    return std::min(fits, bag.GetCurrentValue(BoostKind::BeastsTrainCapacityValue));
  }
  return BoostBagEx::IncreaseByPercent(bag, bag.GetCurrentValue(BoostKind::TrainCapacityValue),
                                       {BoostKind::UnitsTrainQueueSizePercent, BoostKind::UnitsTrainSizePercent});
}

std::uint64_t StartCount(std::uint64_t capacity, const std::vector<PricedItem>& price) {
  // The scarcest item decides the count, and an empty price leaves the full capacity.
  std::uint64_t count = capacity;
  for (const auto& item : price) {
    if (item.perUnit == 0) {
      // A zero price per unit can't be divided by and sets the count to 0, which the later
      // minimums can't raise again.
      count = 0;
      continue;
    }
    // The rule divides in single precision, which rounds large stocks up as well as down; the exact quotient
    // bounds it, so the count never asks for more than the stock holds.
    const float quotient = std::floor(static_cast<float>(item.owned) / static_cast<float>(item.perUnit));
    // With 16777219 owned at 1 each, the float quotient is 16777220 and the exact one cuts it to
    // 16777219. With 16777217 owned, the float gives 16777216 and that lower value stands.
    const std::uint64_t affordable = std::min(SaturatingCast<std::uint64_t>(quotient), item.owned / item.perUnit);
    count = std::min(count, affordable);
  }
  return count;
}

bool TouchesTraining(const CityArmyChangedNotification& change, const CombatUnitType& type) {
  if (!change.Delta) return false;
  // Both queue deltas are checked, so callers needn't know which queue the type trains in.
  return Holds(change.Delta->TrainQueueDelta, type) || Holds(change.Delta->BeastsTrainQueueDelta, type);
}

}  // namespace orbisk::TroopRules
