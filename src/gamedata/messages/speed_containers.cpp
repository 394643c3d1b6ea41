/*
 * Turns speed characteristics into cells per tick and distances into travel times. Each speed
 * function picks a base value, raises it by the boosts that apply and passes it to CellsPerTick,
 * so the unit conversion sits in one place. TimeRequired then divides a distance by the resulting
 * speed.
 */
#include "gamedata/messages/speed_containers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/numeric.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_consts_provider.h"
#include "protocol/map/kingdom_geometry.h"

namespace orbisk {
namespace {

SpeedContainer CellsPerTick(double speed) {
  SpeedContainer container;
  // The first division gives cells per second, the second cells per tick: a characteristic of 800
  // is one cell per second, or 0.0000001 per tick.
  container.Value = speed / SpeedContainers::SpeedCharToDistancePerTickModifier / 10'000'000.0;
  return container;
}

}  // namespace

SpeedContainer SpeedContainers::ArmySpeed(const ArmyState& army, const IExtendedBoostsBag& boosts, bool withHero,
                                          const IGameDataStorage& gameData) {
  // The lambda borrows the game data by reference, which is enough because it is used only during
  // this call.
  return ArmySpeed(army, boosts, withHero, [&gameData](const CombatUnitType& unit) {
    return gameData.GetDescriptorForCombatUnit(unit)->Speed;
  });
}

SpeedContainer SpeedContainers::ArmySpeed(const ArmyState& army, const IExtendedBoostsBag& boosts, bool withHero,
                                          const UnitSpeeds& unitSpeed) {
  std::optional<std::uint64_t> slowest;
  for (const auto& troop : army.Troops) {
    auto speed = unitSpeed(*troop->CombatUnitType);
    if (troop->CombatUnitType->Kind == CombatUnitKind::Spies) {
      // The spy boost must come before the comparison, since it can change which unit is slowest:
      // spies raised from 100 to 150 no longer hold back a unit at 120.
      speed = BoostBagEx::IncreaseByPercent(boosts, withHero, speed, {BoostKind::SpySpeedPercent});
    }
    // The first troop is compared with itself, so no artificial starting maximum is needed.
    slowest = std::min(slowest.value_or(speed), speed);
  }
  if (!slowest) return CellsPerTick(0.0);
  // The march boosts are applied once, to the slowest pace, and not to each unit.
  const auto pace = BoostBagEx::IncreaseByPercent(boosts, withHero, *slowest,
                                                  {BoostKind::MarchSpeedPercent, BoostKind::OverallSpeedPercent});
  return CellsPerTick(static_cast<double>(pace));
}

SpeedContainer SpeedContainers::GetTradeConvoySpeedContainer(const ISimpleBoostsBag& boosts,
                                                             const IGameDataStorage& gameData) {
  return GetTradeConvoySpeedContainer(boosts, gameData.GetGameConsts());
}

SpeedContainer SpeedContainers::GetTradeConvoySpeedContainer(const ISimpleBoostsBag& boosts,
                                                             const GameConstsProvider& consts) {
  return CellsPerTick(BoostBagEx::IncreaseByPercent(boosts, consts.TradeConvoyBaseSpeed,
                                                    {BoostKind::ConvoySpeedPercent, BoostKind::OverallSpeedPercent}));
}

SpeedContainer SpeedContainers::GetHeroMovingSpeed(const ISimpleBoostsBag& boosts, const IGameDataStorage& gameData) {
  return GetHeroMovingSpeed(boosts, gameData.GetGameConsts());
}

SpeedContainer SpeedContainers::GetHeroMovingSpeed(const ISimpleBoostsBag& boosts, const GameConstsProvider& consts) {
  return CellsPerTick(BoostBagEx::IncreaseByPercent(boosts, consts.HeroMovingBaseSpeed,
                                                    {BoostKind::HeroSpeedPercent, BoostKind::OverallSpeedPercent}));
}

SpeedContainer SpeedContainers::GetAllianceHallMovingSpeed(const IGameDataStorage& gameData) {
  // The constant is used as it stands; no boosts apply to this speed.
  return CellsPerTick(gameData.GetGameConsts().AllianceHallTradeConvoySpeed);
}

TimeSpan SpeedContainers::TimeRequired(const SpeedContainer& speed, const KingdomLocation& from,
                                       const KingdomLocation& to) {
  const double distance = KingdomGeometry::DistanceTo(from, to);
  // This must come before the division, because no distance at a speed of 0 would be 0/0, which is
  // not a number.
  if (distance == 0.0) return TimeSpan::FromTicks(0);
  // Ten cells at 0.0000001 cells per tick take 100,000,000 ticks, or 10 seconds. A speed of 0
  // divides to infinity, which the cast saturates to the longest span.
  return TimeSpan::FromTicks(SaturatingCast<std::int64_t>(RoundHalfEven(distance / speed.Value)));
}

}  // namespace orbisk
