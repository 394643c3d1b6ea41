/*
 * Checks the boost arithmetic with plain numbers first, then through the sources that supply the
 * sums: a fake bag, two forms of received list, and game data for hero energy. Sums are in
 * thousandths, so 100 means ten percent. The higher calls collect their sums by boost kind before
 * they apply them to a base value.
 */
#include "gamedata/boost_bag_ex.h"

#include <gtest/gtest.h>

#include "bundle_loader.h"
#include "core/errors.h"
#include "fake_boosts.h"
#include "gamedata/boost_list_bag.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {
namespace {

struct Case {
  std::uint64_t value, sum, expected;
};

TEST(BoostBagEx, DecreaseByPercentKeepsItsFloatArithmetic) {
  // A decrease divides by one plus the sum: 100 with a sum of 100 is 100 / 1.1, cut to 90. For 60
  // and 200 exact arithmetic gives 50, but the float result falls just below and is cut to 49.
  // 16'777'217 has no exact float and comes back one lower even with a sum of 0.
  const Case cases[] = {{60, 200, 49},  {60, 0, 60},     {100, 100, 90},
                        {1000, 1, 999}, {600, 250, 480}, {16'777'217, 0, 16'777'216},
                        {0, 500, 0},    {1, 2000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(BoostBagEx::DecreaseByPercent(c.value, c.sum), c.expected) << c.value << " by " << c.sum;
  }
}

TEST(BoostBagEx, IncreaseAndTrueDecrease) {
  const Case increase[] = {{1000, 150, 1150}, {999, 1, 999}, {1, 999, 1}};
  for (const auto& c : increase) EXPECT_EQ(BoostBagEx::IncreaseByPercent(c.value, c.sum), c.expected) << c.value;
  EXPECT_DOUBLE_EQ(BoostBagEx::IncreaseByPercent(3.0, 500), 4.5);
  // This form takes the share off directly, so 999 * 0.667 is cut to 666, and a sum above 1000
  // stops at 0.
  const Case trueDecrease[] = {{1000, 100, 900}, {999, 333, 666}, {10, 1, 9}, {10, 1500, 0}};
  for (const auto& c : trueDecrease) {
    EXPECT_EQ(BoostBagEx::TrueDecreaseByPercent(c.value, c.sum), c.expected) << c.value << " by " << c.sum;
  }
}

TEST(BoostBagEx, SumsTheKindsAskedFor) {
  test::FakeBoosts boosts;
  boosts.Values = {{BoostKind::StoneProductionByBuildingsPerHourValue, 1000},
                   {BoostKind::StoneProductionSpeedPercent, 100},
                   {BoostKind::ResourceProductionSpeedPercent, 50},
                   {BoostKind::FoodProductionByBuildingsPerHourValue, 100},
                   {BoostKind::ArmyUpkeepValue, 300},
                   {BoostKind::TroopsInJointAttackValue, 7}};
  // Stone adds both percents: 1000 * 1.15. Food gets just the common 50, 100 * 1.05, and upkeep
  // may push its signed result below zero, here to -195.
  EXPECT_EQ(BoostBagEx::GetStoneProductionPerHour(boosts), 1150u);
  EXPECT_EQ(BoostBagEx::GetFoodProductionPerHour(boosts), 105 - 300);
  EXPECT_EQ(BoostBagEx::GetMinimalAmountOfTroopsToStartJointAttackImmediately(boosts), 1u);
  boosts.Values[BoostKind::TroopsInJointAttackValue] = 10;
  EXPECT_EQ(BoostBagEx::GetMinimalAmountOfTroopsToStartJointAttackImmediately(boosts), 2u);
}

// A list as the server sent it stands for a bag; a value read without its provider counts for no kind.
TEST(BoostBagEx, AReceivedListIsABoostSource) {
  const auto value = [](BoostKind kind, std::uint64_t amount, bool withProvider = true) {
    auto boost = MakeRef<BoostValueWithProvider>();
    if (withProvider) {
      boost->BoostWithProvider = MakeRef<BoostWithProvider>();
      boost->BoostWithProvider->BoostKind = kind;
    }
    boost->Value = amount;
    return boost;
  };
  ExtendedBoostList received;
  received.Boosts = {value(BoostKind::StoneProductionByBuildingsPerHourValue, 600),
                     value(BoostKind::StoneProductionByBuildingsPerHourValue, 400),
                     value(BoostKind::StoneProductionSpeedPercent, 100),
                     value(BoostKind::StoneProductionSpeedPercent, 900, false)};
  // 600 + 400 gives 1000, raised by 100 to 1100. Counting the 900 that has no provider would give
  // 2000.
  EXPECT_EQ(BoostBagEx::GetStoneProductionPerHour(ExtendedBoostListBag(received)), 1100u);

  SimpleBoostsList simple;
  for (const std::uint64_t amount : {100, 300}) {
    auto boost = MakeRef<SimpleBoostValue>();
    boost->Kind = BoostKind::MarchSpeedPercent;
    boost->Value = amount;
    simple.Boosts.push_back(boost);
  }
  // Two values of one kind are not added in this form: the first, 100, gives 1100, where a sum of
  // 400 would give 1400.
  EXPECT_EQ(
      BoostBagEx::IncreaseByPercent(SimpleBoostsListBag(simple), std::uint64_t{1000}, {BoostKind::MarchSpeedPercent}),
      1100u);
}

TEST(BoostBagEx, HeroEnergyUsesTheMonsterAndTheConstant) {
  test::BundleLoader loader;
  auto monster = MakeRef<MonsterDescriptor>();
  monster->MonsterKindId = 3;
  monster->Level = 2;
  monster->HitEnergy = 60;
  loader.Bundle.MonsterDescriptors.push_back(monster);
  const GameDataStorage storage(loader);
  test::FakeBoosts boosts;
  boosts.Values = {{BoostKind::HeroEnergyCostPercent, 200}, {BoostKind::HeroEnergyRegenerationPercent, 500}};

  // A cost of 60 with a sum of 200 meets the same float cut to 49 as in the table above. Level 9
  // has no descriptor, so it throws.
  EXPECT_EQ(BoostBagEx::GetHeroEnergyCost(boosts, storage, 3, 2), 49u);
  EXPECT_THROW(BoostBagEx::GetHeroEnergyCost(boosts, storage, 3, 9), KeyNotFoundError);
  EXPECT_DOUBLE_EQ(BoostBagEx::GetHeroEnergyRegenerationPerMinute(boosts, storage), 4.5);  // base 3 when unset
}

}  // namespace
}  // namespace orbisk
