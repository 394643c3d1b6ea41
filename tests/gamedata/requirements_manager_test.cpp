#include "gamedata/requirements_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "bundle_loader.h"
#include "fake_boosts.h"
#include "gamedata/city_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/march_prerequisites_validator.h"
#include "protocol/map/march_prerequisites.h"
#include "test_city.h"

namespace orbisk {
namespace {

// The descriptors that carry prices; a record without requirements is none.
static_assert(IRequirementsProvider<BuildingLevelDescriptor> && IRequirementsProvider<CombatUnitDescriptor> &&
              IRequirementsProvider<ResearchLevelDescriptor> && IRequirementsProvider<HeroTalentDescriptor>);
static_assert(!IRequirementsProvider<BoolAck>);

using test::Unit;

struct Inventory final : IInventory {
  std::map<std::string, std::uint64_t, std::less<>> Held;
  std::uint64_t Get(std::string_view id, LocalTicks) const override {
    const auto found = Held.find(id);
    return found == Held.end() ? 0 : found->second;
  }
};

struct Research final : IResearchManager {
  bool QueueEmpty = true;
  std::map<std::string, std::int32_t, std::less<>> Levels;
  std::optional<ResearchState> Running;
  bool CheckQueueIsEmpty() const override { return QueueEmpty; }
  std::optional<ResearchState> GetCurrentResearchState(std::string_view) const override { return Running; }
  bool IsResearchFinished(std::string_view id, std::int32_t level) const override {
    const auto found = Levels.find(id);
    return found != Levels.end() && found->second >= level;
  }
};

struct Talents final : IHeroTalentsManager {
  std::int32_t GetCurrentTalentLevel(std::string_view) const override { return 0; }
};

struct Army final : IUserArmyManager {
  UserArmyState State;
  bool TrainEmpty = true, BeastsEmpty = true, HealEmpty = true;
  const UserArmyState& UserArmy() const override { return State; }
  bool IsTrainQueueEmpty() const override { return TrainEmpty; }
  bool IsBeastsTrainQueueEmpty() const override { return BeastsEmpty; }
  bool IsHealQueueEmpty() const override { return HealEmpty; }
};

using City = test::TestCity;

test::BundleLoader RulesLoader() {
  test::BundleLoader loader;
  auto& b = loader.Bundle;
  // The troop of the worked heal example: 100 s, 3 gold and 50 food each.
  b.CombatUnitRequirements = {
      test::UnitDescriptor(Unit(CombatUnitKind::Infantry, "Infantry1"), 100, 3, {test::Resource("Food", 50)}),
      test::UnitDescriptor(Unit(CombatUnitKind::Archers, "Archers9"), 100, 0, {test::Resource("Wood", 10)}),
      test::UnitDescriptor(Unit(CombatUnitKind::Cavalry, "Cavalry1"), 10, 100, {test::Resource("Food", 1)}),
  };
  auto beasts = test::UnitDescriptor(Unit(CombatUnitKind::Beasts, "Beasts1"), 10, 5);
  beasts->Size = 3;
  b.CombatUnitRequirements.push_back(beasts);

  auto farm = test::Building(BuildingType::Farm, {1, 2});
  farm->Levels[1]->TimeInSecs = 600;
  farm->Levels[1]->Gold = 40;
  farm->Levels[1]->Requirements = {test::NeedsBuilding(BuildingType::Citadel, 3), test::Resource("Wood", 500),
                                   test::Resource("FragmentGem1", 2)};
  b.BuildingRequirements = {farm};

  auto talent = MakeRef<HeroTalentDescriptor>();
  talent->TalentId = std::string("Talent1");
  talent->Requirements = {test::Resource("Silver", 5)};
  b.HeroTalentsDescriptors = {talent};
  return loader;
}

struct RequirementsTest : ::testing::Test {
  test::BundleLoader loader = RulesLoader();
  GameDataStorage storage{loader};
  Inventory inventory;
  City city;
  Army army;
  Research research;
  test::FakeBoosts boosts;
  Talents talents;
  RequirementsManager rules{inventory, city, army, research, storage, boosts, talents};
  const LocalTicks now{0};

  static std::vector<Ref<Troop>> Troops(const char* name, CombatUnitKind kind, std::uint64_t amount) {
    return {MakeRef<Troop>(Troop{.CombatUnitType = Unit(kind, name), .Amount = amount})};
  }
  template <class T>
  static bool Has(const ValidationResult& result) {
    return std::ranges::any_of(result.FailedRequirements(),
                               [](const auto& r) { return dynamic_cast<const T*>(r.get()) != nullptr; });
  }
};

TEST_F(RequirementsTest, HealOfTheWorkedExample) {
  const auto result =
      rules.ValidateCombatUnitRequirementForHeal(Troops("Infantry1", CombatUnitKind::Infantry, 10), now);
  EXPECT_EQ(result.TimeInSecs(), 600u);
  EXPECT_EQ(result.ResourcePrice().Items.at(0)->Count, 300u);
  EXPECT_EQ(result.GoldPrice(), 18u);

  boosts.Values[BoostKind::UnitsHealingSpeedPercent] = 250;
  EXPECT_EQ(
      rules.ValidateCombatUnitRequirementForHeal(Troops("Infantry1", CombatUnitKind::Infantry, 10), now).TimeInSecs(),
      480u);
  boosts.Values[BoostKind::RessurectionCostPercent] = 200;  // 60 with 200 is 49 percent
  const auto resurrect =
      rules.ValidateCombatUnitRequirementForResurrect(Troops("Infantry1", CombatUnitKind::Infantry, 10), now);
  EXPECT_EQ(resurrect.ResourcePrice().Items.at(0)->Count, 50u * 10 * 49 / 100);
  EXPECT_EQ(resurrect.GoldPrice(), 3u * 10 * 49 / 100);
  EXPECT_EQ(resurrect.TimeInSecs(), 0u);
}

TEST_F(RequirementsTest, HealAndResurrectionOpenTheirGoldVariantsAtTheShownPrice) {
  // 100 gold of training per troop heals for a shown 60; 60 gold held must be enough.
  inventory.Held = {{"Gold", 60}, {"Food", 1000}};
  const auto heal = rules.ValidateCombatUnitRequirementForHeal(Troops("Cavalry1", CombatUnitKind::Cavalry, 1), now);
  EXPECT_EQ(heal.GoldPrice(), 60u);
  EXPECT_TRUE(heal.AreGoldRequirementsSatisfied());
  EXPECT_TRUE(heal.AreGoldWithResourcesRequirementsSatisfied());
  const auto resurrect =
      rules.ValidateCombatUnitRequirementForResurrect(Troops("Cavalry1", CombatUnitKind::Cavalry, 1), now);
  EXPECT_TRUE(resurrect.AreGoldRequirementsSatisfied());

  inventory.Held["Gold"] = 59;
  EXPECT_FALSE(rules.ValidateCombatUnitRequirementForHeal(Troops("Cavalry1", CombatUnitKind::Cavalry, 1), now)
                   .AreGoldRequirementsSatisfied());
}

TEST_F(RequirementsTest, HealCostsAtLeastOneGoldAndNothingForNoTroops) {
  inventory.Held = {{"Gold", 1}};
  const auto free = rules.ValidateCombatUnitRequirementForHeal(Troops("Archers9", CombatUnitKind::Archers, 2), now);
  EXPECT_EQ(free.GoldPrice(), 1u);
  EXPECT_TRUE(free.AreGoldRequirementsSatisfied());
  const auto none = rules.ValidateCombatUnitRequirementForHeal({}, now);
  EXPECT_EQ(none.GoldPrice(), 0u);
  EXPECT_FALSE(none.AreGoldRequirementsSatisfied());
  army.HealEmpty = false;
  EXPECT_TRUE(Has<HeroTrainQueueIsEmptyRequirement>(rules.ValidateCombatUnitRequirementForHeal({}, now)));
}

TEST_F(RequirementsTest, BuildingPrerequisitesQueueAndGold) {
  inventory.Held = {{"Gold", 40}, {"FragmentGem1", 2}};
  boosts.Values[BoostKind::BuildingSpeedPercent] = 500;
  auto result = rules.ValidateBuildingRequirements(BuildingType::Farm, 2, now);
  EXPECT_EQ(result.TimeInSecs(), 400u);
  ASSERT_EQ(result.FailedRequirements().size(), 2u);
  EXPECT_EQ(result.FailedRequirements()[0]->ToString(), "BuildingType: Citadel, Level: 3");
  EXPECT_EQ(result.FailedRequirements()[1]->ToString(), "InventoryItemId: Wood, Amount: 500");
  EXPECT_FALSE(result.AreGoldRequirementsSatisfied());  // gold cannot raise the citadel
  EXPECT_TRUE(result.AreGoldWithResourcesRequirementsSatisfied());

  city.Put(0, BuildingType::Citadel, 3);
  city.Put(30, BuildingType::Farm, 1, BuildingCellState::Upgrading);
  result = rules.ValidateBuildingRequirements(BuildingType::Farm, 2, now);
  EXPECT_TRUE(Has<BuildQueueIsEmptyRequirement>(result));
  EXPECT_TRUE(result.AreGoldRequirementsSatisfied());  // only wood missing and the queue busy: gold buys both

  inventory.Held["FragmentGem1"] = 1;  // kept beside the gold in a gold price
  EXPECT_FALSE(
      rules.ValidateBuildingRequirements(BuildingType::Farm, 2, now).AreGoldWithResourcesRequirementsSatisfied());
  inventory.Held["Gold"] = 39;
  result = rules.ValidateBuildingRequirements(BuildingType::Farm, 2, now);
  EXPECT_FALSE(result.AreGoldRequirementsSatisfied());
  EXPECT_FALSE(result.AreGoldWithResourcesRequirementsSatisfied());
  EXPECT_THROW(rules.ValidateBuildingRequirements(BuildingType::Farm, 3, now), KeyNotFoundError);
}

TEST_F(RequirementsTest, BeastsUpToTheLimit) {
  boosts.Values[BoostKind::BeastsMaxAliveNumberValue] = 30;
  army.State.CityTroops = Troops("Beasts1", CombatUnitKind::Beasts, 4);  // size 12
  inventory.Held = {{"Gold", 1000}};
  const auto exactly = rules.ValidateBeastsUnitRequirement(*Unit(CombatUnitKind::Beasts, "Beasts1"), 6, now);
  EXPECT_FALSE(Has<BeastsMaximumAliveRequirement>(exactly));
  const auto over = rules.ValidateBeastsUnitRequirement(*Unit(CombatUnitKind::Beasts, "Beasts1"), 7, now);
  EXPECT_TRUE(Has<BeastsMaximumAliveRequirement>(over));
  EXPECT_FALSE(over.AreGoldRequirementsSatisfied());
}

TEST_F(RequirementsTest, TrainingCostIsCutByTheUnitsCostBoost) {
  boosts.Values[BoostKind::InfantryT1CostPercent] = 200;
  const auto result = rules.ValidateCombatUnitRequirement(*Unit(CombatUnitKind::Infantry, "Infantry1"), 1, now);
  EXPECT_EQ(result.ResourcePrice().Items.at(0)->Count, 41u);  // 50 / 1.2 in float
  const auto archers = rules.ValidateCombatUnitRequirement(*Unit(CombatUnitKind::Archers, "Archers9"), 3, now);
  EXPECT_EQ(archers.ResourcePrice().Items.at(0)->Count, 30u);  // no cost kind for that name
}

TEST_F(RequirementsTest, TalentsHaveNoGoldVariant) {
  inventory.Held = {{"Gold", 1000}, {"Silver", 5}};
  const auto result = rules.ValidateTalentRequirements("Talent1", now);
  EXPECT_TRUE(result.AreRequirementsSatisfied());
  EXPECT_EQ(result.GoldPrice(), 0u);
  EXPECT_FALSE(result.AreGoldRequirementsSatisfied());
  EXPECT_FALSE(result.AreGoldWithResourcesRequirementsSatisfied());
}

TEST(MarchPrerequisitesValidator, ListsTheFailuresInOrder) {
  struct Target final : IEssentialKingdomCellObject {
    std::int32_t ObjectLevel() const override { return 5; }
    std::int32_t GeneratorKind() const override { return 0; }
  } target;
  struct Hero final : IHeroManager {
    Ref<orbisk::HeroInfo> Info = MakeRef<orbisk::HeroInfo>();
    const Ref<orbisk::HeroInfo>& HeroInfo() const override { return Info; }
  } hero;
  hero.Info->InMarch = MakeRef<MarchId>();
  test::FakeBoosts boosts;
  boosts.Values = {{BoostKind::MarchesNumberValue, 2}, {BoostKind::MonsterAttackLevelValue, 4}};
  const auto failed = MarchPrerequisitesValidator::ValidateHeroOnMonsterAttackPrerequisites(target, hero, boosts, 2);
  EXPECT_FALSE(failed->Result);
  EXPECT_EQ(failed->FailedPrerequisitesID,
            (std::vector{FailedMarchPrerequisitesId::MarchCapacityReached,
                         FailedMarchPrerequisitesId::MonsterLevelTooHigh, FailedMarchPrerequisitesId::HeroAway}));
  // At home, or no hero record yet: not away.
  boosts.Values[BoostKind::MonsterAttackLevelValue] = 5;
  for (const bool atHome : {true, false}) {
    hero.Info = atHome ? MakeRef<orbisk::HeroInfo>() : nullptr;
    const auto satisfied =
        MarchPrerequisitesValidator::ValidateHeroOnMonsterAttackPrerequisites(target, hero, boosts, 1);
    EXPECT_TRUE(satisfied->Result);
    EXPECT_TRUE(Same(satisfied, MarchPrerequisites::Satisfied()));
  }
}

}  // namespace
}  // namespace orbisk
