// TroopRules: the numbers of the troop screens, apart from any screen: boosted combat values, how many beasts the
// player holds, how many units one training may take, and the count a training starts from.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class ISimpleBoostsBag;
class IGameDataStorage;
class UserArmyManager;

namespace TroopRules {

struct StatBoosts {
  BoostKind attack;
  BoostKind defence;
  std::optional<BoostKind> health;  // beasts have no health boost of their own
};
StatBoosts BoostsOf(CombatUnitKind kind);

std::uint64_t BoostedAttack(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit);
std::uint64_t BoostedDefence(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit);
std::uint64_t BoostedHealth(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit);

// The beasts' room they take, over every queue and place the army keeps them in: amount × size.
std::uint64_t BeastsSizeSum(const UserArmyManager& army, const IGameDataStorage& data);

// How many units of the type one training may take.
std::uint64_t TrainCapacity(const ISimpleBoostsBag& bag, const CombatUnitDescriptor& unit, std::uint64_t beastsHeld);

// The count a training starts from: the capacity, lowered to what the player's stock of each priced item pays for.
// `price` is the price of one unit; `owned(itemId)` the player's stock. Never above what the stock pays for.
struct PricedItem {
  std::uint64_t perUnit = 0;
  std::uint64_t owned = 0;
};
std::uint64_t StartCount(std::uint64_t capacity, const std::vector<PricedItem>& price);

// Whether a change of the army starts or ends a training of this very unit type.
bool TouchesTraining(const CityArmyChangedNotification& change, const CombatUnitType& type);

}  // namespace TroopRules
}  // namespace orbisk
