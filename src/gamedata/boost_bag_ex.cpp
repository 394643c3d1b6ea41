/*
 * Turns boost values into game numbers in layers. Sum adds up the kinds asked for, the overloads
 * that take a plain sum hold the arithmetic, and the overloads that take a bag join the two. The
 * named formulas below them, such as production, march capacity and energy cost, only choose the
 * base value and the kinds. Nothing here keeps state, so each result depends on the bag and the
 * game data passed in.
 */
#include "gamedata/boost_bag_ex.h"

#include <limits>
#include <string>

#include "core/errors.h"
#include "core/numeric.h"
#include "gamedata/game_consts_provider.h"
#include "gamedata/i_game_data_storage.h"

namespace orbisk {
namespace {

// Truncation toward zero that saturates where the value leaves the target's range.
std::int64_t TruncToInt64(float value) { return SaturatingCast<std::int64_t>(value); }
std::uint64_t TruncToUInt64(double value) { return SaturatingCast<std::uint64_t>(value); }

std::uint64_t ValueOf(const ISimpleBoostsBag& bag, BoostKind kind) { return bag.GetCurrentValue(kind); }

// A resource's production per hour: what the buildings give, raised by the resource's own speed and the general one.
std::uint64_t Production(const ISimpleBoostsBag& bag, BoostKind perHour, BoostKind speed) {
  // The two speeds are added before they are applied, not compounded: 1,000 per hour with 100 and
  // 50 gives 1,150, not 1,155.
  return BoostBagEx::IncreaseByPercent(bag, ValueOf(bag, perHour), {speed, BoostKind::ResourceProductionSpeedPercent});
}

}  // namespace

std::uint64_t BoostBagEx::Sum(const ISimpleBoostsBag& bag, Kinds kinds) {
  std::uint64_t sum = 0;
  // A kind listed twice counts twice.
  for (const auto kind : kinds) sum += bag.GetCurrentValue(kind);
  return sum;
}

std::uint64_t BoostBagEx::Sum(const IExtendedBoostsBag& bag, bool forceIncludeHeroBoosts, Kinds kinds) {
  std::uint64_t sum = 0;
  for (const auto kind : kinds) sum += bag.GetCurrentValue(kind, forceIncludeHeroBoosts);
  return sum;
}

std::uint64_t BoostBagEx::IncreaseByPercent(std::uint64_t value, std::uint64_t sum) {
  const double share = static_cast<double>(value) * static_cast<double>(sum) / 1000.0;
  // Only the share passes through double and is truncated; the value itself is added as an exact
  // integer. 999 with 5 has a share of 4.995, so the result is 1,003.
  return value + TruncToUInt64(share);
}

// Unlike the integer overload this keeps the fraction. The type of the value argument picks the
// overload, so a changed type at a call also changes the rounding.
double BoostBagEx::IncreaseByPercent(double value, std::uint64_t sum) {
  return static_cast<double>(sum) * value / 1000.0 + value;
}

std::uint64_t BoostBagEx::DecreaseByPercent(std::uint64_t value, std::uint64_t sum) {
  // The value goes to float by way of double, unlike in TrueDecreaseByPercent. For large integers
  // the two roundings can give another float than a direct cast, so the step matters for the exact
  // result.
  const auto s = static_cast<float>(static_cast<double>(sum));
  const auto v = static_cast<float>(static_cast<double>(value));
  // The sum enlarges the divisor instead of taking a share off: 1,000 with 250 is 1,000 / 1.25 =
  // 800, where TrueDecreaseByPercent gives 750.
  const float divisor = s / 1000.0f + 1.0f;
  const std::int64_t result = TruncToInt64(v / divisor);
  return result < 1 ? 0 : static_cast<std::uint64_t>(result);
}

std::uint64_t BoostBagEx::TrueDecreaseByPercent(std::uint64_t value, std::uint64_t sum) {
  const auto x = static_cast<float>(value);
  const auto s = static_cast<float>(sum);
  const std::int64_t result = TruncToInt64(x + (x * s) / -1000.0f);
  // A sum above 1000 takes off more than the whole value: 100 with 1,500 comes to -50 and returns
  // 0.
  return result < 0 ? 0 : static_cast<std::uint64_t>(result);
}

std::uint64_t BoostBagEx::IncreaseByPercent(const ISimpleBoostsBag& bag, std::uint64_t value, Kinds kinds) {
  return IncreaseByPercent(value, Sum(bag, kinds));
}

double BoostBagEx::IncreaseByPercent(const ISimpleBoostsBag& bag, double value, Kinds kinds) {
  return IncreaseByPercent(value, Sum(bag, kinds));
}

std::uint64_t BoostBagEx::IncreaseByPercent(const IExtendedBoostsBag& bag, bool forceIncludeHeroBoosts,
                                            std::uint64_t value, Kinds kinds) {
  return IncreaseByPercent(value, Sum(bag, forceIncludeHeroBoosts, kinds));
}

double BoostBagEx::IncreaseByPercent(const IExtendedBoostsBag& bag, bool forceIncludeHeroBoosts, double value,
                                     Kinds kinds) {
  return IncreaseByPercent(value, Sum(bag, forceIncludeHeroBoosts, kinds));
}

std::uint64_t BoostBagEx::DecreaseByPercent(const ISimpleBoostsBag& bag, std::uint64_t value, Kinds kinds) {
  return DecreaseByPercent(value, Sum(bag, kinds));
}

std::uint64_t BoostBagEx::TrueDecreaseByPercent(const ISimpleBoostsBag& bag, std::uint64_t value, Kinds kinds) {
  return TrueDecreaseByPercent(value, Sum(bag, kinds));
}

std::int64_t BoostBagEx::GetFoodProductionPerHour(const ISimpleBoostsBag& bag) {
  const auto produced =
      Production(bag, BoostKind::FoodProductionByBuildingsPerHourValue, BoostKind::FoodProductionSpeedPercent);
  const auto upkeep =
      DecreaseByPercent(bag, ValueOf(bag, BoostKind::ArmyUpkeepValue), {BoostKind::ArmyUpkeepReductionPercent});
  // The unsigned difference wraps when the upkeep is larger, and the cast to a signed type brings
  // the negative number back: 100 - 150 becomes -50.
  return static_cast<std::int64_t>(produced - upkeep);
}

std::uint64_t BoostBagEx::GetStoneProductionPerHour(const ISimpleBoostsBag& bag) {
  return Production(bag, BoostKind::StoneProductionByBuildingsPerHourValue, BoostKind::StoneProductionSpeedPercent);
}

std::uint64_t BoostBagEx::GetIronProductionPerHour(const ISimpleBoostsBag& bag) {
  return Production(bag, BoostKind::IronProductionByBuildingsPerHourValue, BoostKind::IronProductionSpeedPercent);
}

std::uint64_t BoostBagEx::GetWoodProductionPerHour(const ISimpleBoostsBag& bag) {
  return Production(bag, BoostKind::WoodProductionByBuildingsPerHourValue, BoostKind::WoodProductionSpeedPercent);
}

std::uint64_t BoostBagEx::GetSilverProductionPerHour(const ISimpleBoostsBag& bag) {
  return Production(bag, BoostKind::SilverProductionByBuildingsPerHourValue, BoostKind::SilverProductionSpeedPercent);
}

std::uint64_t BoostBagEx::GetHeroEnergyCost(const ISimpleBoostsBag& bag, const IGameDataStorage& storage,
                                            std::int32_t monsterKindId, std::int32_t monsterLevel) {
  const auto monster = storage.GetMonsterDescriptor(monsterKindId, monsterLevel);
  if (!monster) {
    throw KeyNotFoundError("No monster of kind " + std::to_string(monsterKindId) + " at level " +
                           std::to_string(monsterLevel) + " in the game data");
  }
  // The boost lowers the cost through the divisor formula: a hit energy of 10 with a sum of 250
  // costs 8.
  return DecreaseByPercent(bag, static_cast<std::uint64_t>(monster->HitEnergy), {BoostKind::HeroEnergyCostPercent});
}

std::uint64_t BoostBagEx::GetMarchCapacity(const IExtendedBoostsBag& bag, bool withHero) {
  // The base capacity and its percentage are read with the same withHero, so hero boosts count in
  // both or are left to the bag in both.
  return IncreaseByPercent(bag, withHero, bag.GetCurrentValue(BoostKind::MarchCapacityValue, withHero),
                           {BoostKind::MarchCapacityPercent});
}

std::int32_t BoostBagEx::GetWatchRadius(const ISimpleBoostsBag& bag) {
  return static_cast<std::int32_t>(ValueOf(bag, BoostKind::WatchTowerRangeValue));
}

std::uint64_t BoostBagEx::GetMinimalAmountOfTroopsToStartJointAttackImmediately(const ISimpleBoostsBag& bag) {
  // A quarter of the joint attack's troop value, rounded down: 4,003 gives 1,000.
  return TruncToUInt64(static_cast<double>(ValueOf(bag, BoostKind::TroopsInJointAttackValue)) * 0.25);
}

// Only the exact value 1 reads as on.
bool BoostBagEx::IsShieldOn(const ISimpleBoostsBag& bag) { return ValueOf(bag, BoostKind::AttackImmuneFlag) == 1; }

double BoostBagEx::GetHeroEnergyRegenerationPerMinute(const ISimpleBoostsBag& bag, const IGameDataStorage& storage) {
  const std::int64_t base = storage.GetGameConsts().HeroEnergyRegenerationPerMinuteBase;
  // A base of 0 in the game constants is replaced by 3 per minute. The base is passed as a double
  // so that the result keeps its fraction: 3 with a boost sum of 100 gives 3.3.
  return IncreaseByPercent(bag, base != 0 ? static_cast<double>(base) : 3.0,
                           {BoostKind::HeroEnergyRegenerationPercent});
}

}  // namespace orbisk
