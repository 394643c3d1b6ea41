/*
 * Works out a march's load and mining speeds in three steps: the bare values of the troops, the
 * factor of the deposit, then the player's boosts. GetMarchMiningCharacteristics runs them in that
 * order, and the deposit step changes the two speeds in place. Resources and gold keep separate
 * speeds throughout, each with its own place factor and boost kind.
 */
#include "gamedata/army_gathering_stats_calculator.h"

#include <algorithm>
#include <limits>

#include "gamedata/boost_bag_ex.h"
#include "gamedata/gd_consts.h"
#include "gamedata/messages/essential_cell_object.h"
#include "gamedata/type_converter.h"

namespace orbisk {
namespace {

// A deposit's factor is 1 + its place's boost in percent; a missing place leaves the speed as it is.
template <class Place>
double PlaceFactor(const Ref<Place>& place) {
  // The boost is in whole percent here, not per mille as in BoostBagEx: 25 gives 1.25. The cast to
  // double keeps the fraction that an integer division could lose.
  return place ? 1.0 + static_cast<double>(place->MiningSpeedBoost) / 100.0 : 1.0;
}

}  // namespace

ArmyGatheringStatsCalculator::EssentialValues ArmyGatheringStatsCalculator::CalculateEssentialValues(
    const ArmyState& army, const IGameDataStorage& storage) {
  // The speeds start at the largest double so that the first troop's speed replaces them; an army
  // without troops keeps these start values and a load of 0.
  EssentialValues values{0, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  for (const auto& troop : army.Troops) {
    const auto unit = storage.GetDescriptorForCombatUnit(*troop->CombatUnitType);
    // 100 units of capacity 5 and 50 of capacity 8 load 500 + 400 = 900; with speeds 10 and 6 the
    // army mines at 6.
    values.TroopLoad += unit->Capacity * troop->Amount;
    values.MiningSpeed = std::min(values.MiningSpeed, static_cast<double>(unit->MiningSpeed));
    values.GoldMiningSpeed = std::min(values.GoldMiningSpeed, static_cast<double>(unit->GoldMiningSpeed));
  }
  return values;
}

void ArmyGatheringStatsCalculator::ApplyLocationMiningBoost(double& miningSpeed, double& goldMiningSpeed,
                                                            const IGameDataStorage& storage,
                                                            const IEssentialKingdomCellObject* deposit) {
  // Without a valid deposit both speeds stay as the caller passed them.
  if (!deposit || !KingdomCellObjectEx::IsValidResourceDeposit(*deposit)) return;
  const ItemKind kind = TypeConverter::GetResourceKindFromGeneratorType(deposit->GeneratorKind());
  const std::int32_t tier = deposit->ObjectLevel();
  if (TypeConverter::IsRuinGenerator(deposit->GeneratorKind())) {
    ApplyLocationMiningBoostOnRuinResourceDeposit(miningSpeed, goldMiningSpeed, storage, kind, *deposit);
    return;
  }
  miningSpeed *= PlaceFactor(storage.GetYieldPlaceDescriptorByTier(kind, tier));
  // The gold speed takes the gold place of the same tier, whatever kind the deposit itself yields.
  goldMiningSpeed *= PlaceFactor(storage.GetYieldPlaceDescriptorByTier(ItemKind::Gold, tier));
}

void ArmyGatheringStatsCalculator::ApplyLocationMiningBoostOnRuinResourceDeposit(
    double& miningSpeed, double& goldMiningSpeed, const IGameDataStorage& storage, ItemKind kind,
    const IEssentialKingdomCellObject& deposit) {
  const std::int32_t tier = deposit.ObjectLevel();
  miningSpeed *= PlaceFactor(storage.GetRuinYieldPlaceDescriptorByTier(kind, tier));
  goldMiningSpeed *= PlaceFactor(storage.GetRuinYieldPlaceDescriptorByTier(ItemKind::Gold, tier));
}

Ref<MarchMiningCharacteristics> ArmyGatheringStatsCalculator::GetMarchMiningCharacteristics(
    const IExtendedBoostsBag& boosts, bool withHero, const ArmyState& army, const IGameDataStorage& storage,
    const IEssentialKingdomCellObject* deposit) {
  auto values = CalculateEssentialValues(army, storage);
  ApplyLocationMiningBoost(values.MiningSpeed, values.GoldMiningSpeed, storage, deposit);
  auto result = MakeRef<MarchMiningCharacteristics>();
  result->Capacity = BoostBagEx::IncreaseByPercent(boosts, withHero, values.TroopLoad / GDConsts::FoodWeight,
                                                   {BoostKind::UnitsCapacityPercent});
  // Gold capacity comes from the same load by its own weight, and the units' capacity boost does
  // not raise it.
  result->GoldCapacity = values.TroopLoad / GDConsts::GoldWeight;
  result->GoldMiningSpeed =
      BoostBagEx::IncreaseByPercent(boosts, withHero, values.GoldMiningSpeed, {BoostKind::GoldMiningSpeedPercent}) /
      GDConsts::GatheringSpeedToSecondsModifier;
  // The boost works on the speed that already has the place factor, so the two multiply: speed 10
  // at a factor of 1.25 is 12.5, and a boost sum of 200 makes it 15 before the division.
  result->MiningSpeed =
      BoostBagEx::IncreaseByPercent(boosts, withHero, values.MiningSpeed, {BoostKind::MiningSpeedPercent}) /
      GDConsts::GatheringSpeedToSecondsModifier;
  return result;
}

}  // namespace orbisk
