// BoostBagEx: the formulas that apply the sum S of one or more boost kinds (per mille) to a value. The server
// computes the same numbers, so each keeps its exact arithmetic, 32-bit float where the rule has it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "gamedata/boosts_bag.h"
#include "protocol/messages.h"

namespace orbisk {

class IGameDataStorage;

namespace BoostBagEx {

using Kinds = std::initializer_list<BoostKind>;

// The wrapping sum of the kinds' current values.
std::uint64_t Sum(const ISimpleBoostsBag& bag, Kinds kinds);
std::uint64_t Sum(const IExtendedBoostsBag& bag, bool forceIncludeHeroBoosts, Kinds kinds);

// v + trunc(v × S / 1000) in double.
std::uint64_t IncreaseByPercent(std::uint64_t value, std::uint64_t sum);
// S × v / 1000 + v in double.
double IncreaseByPercent(double value, std::uint64_t sum);
// v / (S / 1000 + 1) in 32-bit float, truncated; below 1 gives 0. Some results are one below the exact quotient
// (60 with 200 is 49) and integers above 2^24 lose precision: both are the rule.
std::uint64_t DecreaseByPercent(std::uint64_t value, std::uint64_t sum);
// v − v × S / 1000 in 32-bit float, truncated; negative gives 0.
std::uint64_t TrueDecreaseByPercent(std::uint64_t value, std::uint64_t sum);

std::uint64_t IncreaseByPercent(const ISimpleBoostsBag& bag, std::uint64_t value, Kinds kinds);
double IncreaseByPercent(const ISimpleBoostsBag& bag, double value, Kinds kinds);
std::uint64_t IncreaseByPercent(const IExtendedBoostsBag& bag, bool forceIncludeHeroBoosts, std::uint64_t value,
                                Kinds kinds);
double IncreaseByPercent(const IExtendedBoostsBag& bag, bool forceIncludeHeroBoosts, double value, Kinds kinds);
std::uint64_t DecreaseByPercent(const ISimpleBoostsBag& bag, std::uint64_t value, Kinds kinds);
std::uint64_t TrueDecreaseByPercent(const ISimpleBoostsBag& bag, std::uint64_t value, Kinds kinds);

// Food per hour after the army's upkeep; negative when the upkeep is larger.
std::int64_t GetFoodProductionPerHour(const ISimpleBoostsBag& bag);
std::uint64_t GetStoneProductionPerHour(const ISimpleBoostsBag& bag);
std::uint64_t GetIronProductionPerHour(const ISimpleBoostsBag& bag);
std::uint64_t GetWoodProductionPerHour(const ISimpleBoostsBag& bag);
std::uint64_t GetSilverProductionPerHour(const ISimpleBoostsBag& bag);
// The hero energy one attack on the monster costs; KeyNotFoundError when the game data have no such monster.
std::uint64_t GetHeroEnergyCost(const ISimpleBoostsBag& bag, const IGameDataStorage& storage,
                                std::int32_t monsterKindId, std::int32_t monsterLevel);
std::uint64_t GetMarchCapacity(const IExtendedBoostsBag& bag, bool withHero);
std::int32_t GetWatchRadius(const ISimpleBoostsBag& bag);
std::uint64_t GetMinimalAmountOfTroopsToStartJointAttackImmediately(const ISimpleBoostsBag& bag);
bool IsShieldOn(const ISimpleBoostsBag& bag);
double GetHeroEnergyRegenerationPerMinute(const ISimpleBoostsBag& bag, const IGameDataStorage& storage);

}  // namespace BoostBagEx
}  // namespace orbisk
