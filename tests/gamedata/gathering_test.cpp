/*
 * Checks how much an army can carry and how fast it mines, how a deposit's location changes that
 * speed, and which alliance hall a point belongs to. One small data set with two units, one wood
 * place and two overlapping halls serves all tests through the fixture. The boosts are set per
 * test in FakeBoosts, so each figure can be worked out by hand from the numbers in
 * GatheringLoader.
 */
#include "gamedata/army_gathering_stats_calculator.h"

#include <gtest/gtest.h>

#include "bundle_loader.h"
#include "fake_boosts.h"
#include "gamedata/alliance_hall_tax_helper.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {
namespace {

using test::Unit;

struct Deposit final : IEssentialKingdomCellObject {
  std::int32_t Level, Generator;
  Deposit(std::int32_t level, std::int32_t generator) : Level(level), Generator(generator) {}
  std::int32_t ObjectLevel() const override { return Level; }
  std::int32_t GeneratorKind() const override { return Generator; }
};

test::BundleLoader GatheringLoader() {
  test::BundleLoader loader;
  // The two units are crossed on purpose: Siege is slower at ordinary resources (200 against 300)
  // and Infantry at gold (50 against 80), so the slowest unit differs by resource.
  auto fast = test::UnitDescriptor(Unit(CombatUnitKind::Infantry, "Infantry1"), 1, 1);
  fast->Capacity = 10;
  fast->MiningSpeed = 300;
  fast->GoldMiningSpeed = 50;
  auto slow = test::UnitDescriptor(Unit(CombatUnitKind::Siege, "Siege1"), 1, 1);
  slow->Capacity = 2;
  slow->MiningSpeed = 200;
  slow->GoldMiningSpeed = 80;
  loader.Bundle.CombatUnitRequirements = {fast, slow};
  auto wood = MakeRef<YieldPlaceDescriptor>();
  wood->Resource = std::string("Wood");
  wood->Tier = 2;
  wood->MiningSpeedBoost = 50;
  // The places are set on the loader itself and not in its Bundle, where the units and halls go.
  loader.YieldPlaces = {wood};

  const auto hall = [](std::int32_t id, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    auto h = MakeRef<AllianceHallKindDescriptor>();
    h->Id = id;
    h->TeritoryBoundaries = MakeRef<KingdomLocationPair>();
    h->TeritoryBoundaries->FirstPoint = MakeRef<KingdomLocation>(KingdomLocation{.X = x1, .Y = y1});
    h->TeritoryBoundaries->SecondPoint = MakeRef<KingdomLocation>(KingdomLocation{.X = x2, .Y = y2});
    return h;
  };
  // The halls share the square from 15 to 20 on both axes, which the territory test needs.
  loader.Bundle.AHBonuses = {hall(1, 10, 10, 20, 20), hall(2, 15, 15, 30, 30)};
  return loader;
}

// The storage is built from the loader and therefore has to be declared after it.
struct GatheringTest : ::testing::Test {
  test::BundleLoader loader = GatheringLoader();
  GameDataStorage storage{loader};
  test::FakeBoosts boosts;

  // An amount of 0 adds no troop at all, so that a unit which is not there cannot count as the
  // slowest.
  static ArmyState Army(std::uint64_t infantry, std::uint64_t siege) {
    ArmyState army;
    if (infantry)
      army.Troops.push_back(
          MakeRef<Troop>(Troop{.CombatUnitType = Unit(CombatUnitKind::Infantry, "Infantry1"), .Amount = infantry}));
    if (siege)
      army.Troops.push_back(
          MakeRef<Troop>(Troop{.CombatUnitType = Unit(CombatUnitKind::Siege, "Siege1"), .Amount = siege}));
    return army;
  }
};

TEST_F(GatheringTest, CapacityAndTheSlowestUnitsSpeed) {
  auto figures =
      ArmyGatheringStatsCalculator::GetMarchMiningCharacteristics(boosts, true, Army(150, 0), storage, nullptr);
  // 150 * 10 = 1500. Gold takes a hundredth of that, 15, and the speed of 300 is given divided by
  // 100.
  EXPECT_EQ(figures->Capacity, 1500u);
  EXPECT_EQ(figures->GoldCapacity, 15u);
  EXPECT_DOUBLE_EQ(figures->MiningSpeed, 3.0);

  // These boosts are in tenths of a percent: 100 adds 10 % and 500 adds 50 %. They are hero
  // values, so they count when the flag is true, and the call with false gives the bare 1520.
  boosts.HeroValues = {{BoostKind::UnitsCapacityPercent, 100}, {BoostKind::MiningSpeedPercent, 500}};
  figures = ArmyGatheringStatsCalculator::GetMarchMiningCharacteristics(boosts, true, Army(150, 10), storage, nullptr);
  EXPECT_EQ(figures->Capacity, 1672u);          // 1520 + 10 %
  EXPECT_DOUBLE_EQ(figures->MiningSpeed, 3.0);  // the slower 200, + 50 %, over 100
  // Infantry is the slower one at gold, 50 / 100, and the boost on mining speed does not touch it.
  EXPECT_DOUBLE_EQ(figures->GoldMiningSpeed, 0.5);
  EXPECT_EQ(ArmyGatheringStatsCalculator::GetMarchMiningCharacteristics(boosts, false, Army(150, 10), storage, nullptr)
                ->Capacity,
            1520u);

  // With no troops there is no slowest unit; the call must still return figures, with capacities
  // of 0.
  const auto empty =
      ArmyGatheringStatsCalculator::GetMarchMiningCharacteristics(boosts, true, ArmyState{}, storage, nullptr);
  EXPECT_EQ(empty->Capacity, 0u);
  EXPECT_EQ(empty->GoldCapacity, 0u);
}

TEST_F(GatheringTest, LocationBoostOfTheDeposit) {
  // Both speeds are passed by reference and changed in place, so they carry over from one call to
  // the next until set again.
  double speed = 100, gold = 100;
  const Deposit levelZero(0, 2);
  ArmyGatheringStatsCalculator::ApplyLocationMiningBoost(speed, gold, storage, &levelZero);
  // A deposit of level 0 has no place in the tables and leaves the speeds as they are.
  EXPECT_EQ(speed, 100);
  const Deposit wood(2, 2);  // a wood generator of level 2
  ArmyGatheringStatsCalculator::ApplyLocationMiningBoost(speed, gold, storage, &wood);
  // The boost of a place is in whole percent: 100 + 50 % = 150.
  EXPECT_DOUBLE_EQ(speed, 150);
  EXPECT_DOUBLE_EQ(gold, 100);  // no gold place at that tier
  const Deposit ruin(1, 11);    // a ruin of wood: the fallback places, 50000 percent
  speed = 1;
  ArmyGatheringStatsCalculator::ApplyLocationMiningBoost(speed, gold, storage, &ruin);
  // 1 * (1 + 50000 / 100) = 501.
  EXPECT_DOUBLE_EQ(speed, 501);
}

TEST_F(GatheringTest, TerritoryHall) {
  const auto hall = [](std::int32_t id) { return MakeRef<AllianceHallId>(AllianceHallId{.KingdomId = 1, .Id = id}); };
  // The unknown hall stands first, so the search has to pass over it and go on instead of
  // stopping.
  const std::vector<Ref<AllianceHallId>> halls = {hall(99), hall(1), hall(2)};  // 99 is not in the game data
  const auto idOf = [](const AllianceHallId& id) { return MakeRef<AllianceHallId>(id); };
  const auto at = [&](std::int32_t x, std::int32_t y) {
    const auto found = AllianceHallTaxHelper::GetTerritoryHall(halls, idOf, KingdomLocation{.X = x, .Y = y}, storage);
    // No hall in the data has id 0, so 0 can stand for "none found".
    return found ? found->Id : 0;
  };
  EXPECT_EQ(at(10, 10), 1);  // the corner belongs to it
  EXPECT_EQ(at(16, 16), 1);  // overlap: the first listed wins
  // One step past the far corner of hall 1 at 20, and still inside hall 2.
  EXPECT_EQ(at(21, 21), 2);
  // One coordinate outside is enough: x is 31 where the border is 30, although y still fits.
  EXPECT_EQ(at(31, 30), 0);
}

}  // namespace
}  // namespace orbisk
