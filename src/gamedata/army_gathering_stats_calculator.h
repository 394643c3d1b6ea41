// ArmyGatheringStatsCalculator: what a march can carry and how fast it mines at a deposit, for resources and gold,
// as the army chooser and the gathering popup show it before the march leaves.
#pragma once

#include <array>

#include "core/ref.h"
#include "gamedata/boosts_bag.h"
#include "gamedata/i_game_data_storage.h"
#include "gamedata/player_rule_views.h"
#include "protocol/messages.h"

namespace orbisk::ArmyGatheringStatsCalculator {

inline constexpr std::array<BoostKind, 3> MiningRelatedBoosts = {
    BoostKind::GoldMiningSpeedPercent, BoostKind::MiningSpeedPercent, BoostKind::UnitsCapacityPercent};

struct EssentialValues {
  std::uint64_t TroopLoad = 0;
  double MiningSpeed = 0;
  double GoldMiningSpeed = 0;
};

// `deposit` may be null: the client's callers pass none, and the location factor is then 1.
Ref<MarchMiningCharacteristics> GetMarchMiningCharacteristics(const IExtendedBoostsBag& boosts, bool withHero,
                                                              const ArmyState& army, const IGameDataStorage& storage,
                                                              const IEssentialKingdomCellObject* deposit);
// The load of all troops and the speed of the slowest unit.
EssentialValues CalculateEssentialValues(const ArmyState& army, const IGameDataStorage& storage);
void ApplyLocationMiningBoost(double& miningSpeed, double& goldMiningSpeed, const IGameDataStorage& storage,
                              const IEssentialKingdomCellObject* deposit);
// The same for a deposit of a ruin, by the ruins' yield places; a tier without a gold place leaves the gold speed.
void ApplyLocationMiningBoostOnRuinResourceDeposit(double& miningSpeed, double& goldMiningSpeed,
                                                   const IGameDataStorage& storage, ItemKind kind,
                                                   const IEssentialKingdomCellObject& deposit);

}  // namespace orbisk::ArmyGatheringStatsCalculator
