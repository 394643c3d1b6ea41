// The speeds of things that move on the kingdom map, in cells per tick, and the time they take between two cells.
// Unit speeds and the game constants are in cells per 800 seconds; boosts are per mille.
#pragma once

#include <cstdint>
#include <functional>

#include "core/time_span.h"
#include "gamedata/boosts_bag.h"
#include "gamedata/i_game_data_storage.h"
#include "protocol/messages.h"

namespace orbisk::SpeedContainers {

// Speed characteristics are in 1/800 of a cell per second.
inline constexpr double SpeedCharToDistancePerTickModifier = 800.0;

// The pace of the slowest unit (spies raised by the spy boost first), raised by the march boosts; the hero's boosts
// count when `withHero`. An army without troops has no pace: 0. KeyNotFoundError for a unit without a descriptor.
SpeedContainer ArmySpeed(const ArmyState& army, const IExtendedBoostsBag& boosts, bool withHero,
                         const IGameDataStorage& gameData);
// The same with each unit's speed characteristic read by `unitSpeed`: the server reads the game data's rows.
using UnitSpeeds = std::function<std::uint64_t(const CombatUnitType&)>;
SpeedContainer ArmySpeed(const ArmyState& army, const IExtendedBoostsBag& boosts, bool withHero,
                         const UnitSpeeds& unitSpeed);
SpeedContainer GetTradeConvoySpeedContainer(const ISimpleBoostsBag& boosts, const IGameDataStorage& gameData);
SpeedContainer GetTradeConvoySpeedContainer(const ISimpleBoostsBag& boosts, const GameConstsProvider& consts);
SpeedContainer GetHeroMovingSpeed(const ISimpleBoostsBag& boosts, const IGameDataStorage& gameData);
SpeedContainer GetHeroMovingSpeed(const ISimpleBoostsBag& boosts, const GameConstsProvider& consts);
SpeedContainer GetAllianceHallMovingSpeed(const IGameDataStorage& gameData);

// The straight distance over the speed, rounded to whole ticks (halves to even). At a speed of 0 the journey never
// ends: the longest span; between one cell and itself it takes nothing.
TimeSpan TimeRequired(const SpeedContainer& speed, const KingdomLocation& from, const KingdomLocation& to);

}  // namespace orbisk::SpeedContainers
