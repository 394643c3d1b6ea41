// The city screens' rules over the packed game data: the rows of a next level, the gem fragments a demolition gives
// back, and the rows of boosts by provider.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_service.h"
#include "screens/city/destroy_building_content.h"
#include "screens/city/upgrade_boost_rows.h"
#include "support/build_paths.h"
#include "support/game_data_fixture.h"
#include "support/log_capture.h"
#include "ui/widgets/game/boost_with_provider_item.h"

namespace orbisk {
namespace {

// Loads the packed data for each test and installs it as the game's current data, because some of
// the rules, such as GemFragmentsOf, are called without a data argument. The localization service
// is made current for the same span.
class CityScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    data = testing::LoadGameData("orbisk-city-screens-gd");
    Game::Internal::SetData(data);
  }
  // Uninstalls the data so that no later test in the same process finds this fixture's storage.
  void TearDown() override { Game::Internal::SetData(nullptr); }

  // Reads the expected value from the same data as the code under test, so a change of balance
  // numbers doesn't break the tests. It takes the first boost only, and at(0) throws if the level
  // has none.
  std::uint64_t BoostOf(BuildingType type, int level) const {
    return data->GetDescriptorForBuilding(type, level)->Boosts.at(0)->Value;
  }

  // The order of these members matters. The service is loaded with the lifetime of texts, and
  // scope refers to the service, so each must be built after the one it uses. Destruction runs in
  // reverse, which ends the scope before the service goes away.
  LogCapture log;
  LifetimeDefinition texts = Lifetimes::Define(Lifetime::Eternal());
  std::unique_ptr<LocalizationService> service = LocalizationService::Load(texts.Lifetime(), test_paths::TextsDir());
  LocalizationService::CurrentScope scope{*service};
  std::shared_ptr<GameDataStorage> data;
};

TEST_F(CityScreens, TheNextLevelsRowsShowNowNextAndTheTopAsScale) {
  // Asking for level 4 compares level 3 as the present value with level 4 as the next one. The
  // scale comes from level 25, the farm's top.
  const auto rows = UpgradeBoostRows::GetUpgradeBoostValueList(*data, BuildingType::Farm, 4, false, 4);
  ASSERT_EQ(rows.size(), 1u) << "a farm's production, and no capacity: the data give farms none";
  EXPECT_EQ(rows[0]->Kind, BoostKind::FoodProductionByBuildingsPerHourValue);
  EXPECT_EQ(rows[0]->Value, BoostOf(BuildingType::Farm, 3));
  EXPECT_EQ(rows[0]->ValueNext, BoostOf(BuildingType::Farm, 4));
  EXPECT_EQ(rows[0]->ValueMax, BoostOf(BuildingType::Farm, 25));
  EXPECT_FALSE(rows[0]->IsDecremental);

  // A new building has nothing now; a building at its top shows the top level twice.
  const auto built = UpgradeBoostRows::GetUpgradeBoostValueList(*data, BuildingType::Farm, 1, false, 1);
  // The level before 1 has no boost to read, so the row is still listed and its present value is
  // 0.
  EXPECT_EQ(built.at(0)->Value, 0u);
  const auto top = UpgradeBoostRows::GetUpgradeBoostValueList(*data, BuildingType::Farm, 25, true, 26);
  EXPECT_EQ(top.at(0)->Value, top.at(0)->ValueNext);
  // Pins the value itself, since the equality above would also hold if both sides were 0.
  EXPECT_EQ(top.at(0)->ValueNext, BoostOf(BuildingType::Farm, 25));
}

TEST_F(CityScreens, OnlyResourceBuildingsWithACapacityHaveACapacityRow) {
  EXPECT_FALSE(UpgradeBoostRows::GetCapacityBoost(*data, BuildingType::StoreHouse, 2, false)) << "not a producer";
  EXPECT_FALSE(UpgradeBoostRows::GetCapacityBoost(*data, BuildingType::Farm, 2, false)) << "no capacity in the data";
}

TEST_F(CityScreens, ADemolitionGivesBackTheGemFragmentsOfTheLevelsBuilt) {
  // Gem fragments enter a level's price from level 21: 2, 4, 6, 8 and 10 of them.
  EXPECT_FALSE(DestroyBuildingContent::GemFragmentsOf(BuildingType::Farm, 20));
  // Levels 21, 22 and 23 add 2, 4 and 6, so 12 fragments come back: the sum over the levels built,
  // not the price of the last one.
  const auto fragments = DestroyBuildingContent::GemFragmentsOf(BuildingType::Farm, 23);
  ASSERT_TRUE(fragments);
  EXPECT_EQ(fragments->Count, 2u + 4u + 6u);
  EXPECT_EQ(ItemId(fragments->Itemid).Kind(), ItemKind::FragmentGem);
}

// Builds a boost whose provider is told apart by kind and cell. The cell matters to the group
// test: two boosters with the same provider kind and cell count as one there, even when their
// values differ.
Ref<BoostValueWithProvider> Booster(ProviderKind provider, BoostKind kind, std::uint64_t value, int cell = 0) {
  auto boost = MakeRef<BoostValueWithProvider>();
  boost->BoostWithProvider = MakeRef<BoostWithProvider>();
  boost->BoostWithProvider->BoostKind = kind;
  boost->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
  boost->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(provider);
  boost->BoostWithProvider->ProviderId->BuildingTypeWithCellId = MakeRef<BuildingTypeWithCellId>();
  boost->BoostWithProvider->ProviderId->BuildingTypeWithCellId->CellId = cell;
  boost->Value = value;
  return boost;
}

TEST_F(CityScreens, ARowComparesItsValueWithTheOtherSide) {
  struct Case {
    std::optional<std::uint64_t> value, compare;
    CompareResult expected;
  };
  // The two missing sides are not treated alike. No value against 5 is Less, while 5 with nothing
  // to compare against is Equals.
  for (const Case& c :
       {Case{std::nullopt, 5, CompareResult::Less}, Case{5, std::nullopt, CompareResult::Equals},
        Case{5, 5, CompareResult::Equals}, Case{6, 5, CompareResult::More}, Case{4, 5, CompareResult::Less}}) {
    BoostWithProviderItem row;
    row.Init(BoostKind::UnitsAttackPercent, c.value, c.compare);
    EXPECT_EQ(row.CompareResultType(), c.expected);
  }
}

TEST_F(CityScreens, AGroupSumsItsBoostersAndListsEachOnce) {
  const auto attack = BoostKind::UnitsAttackPercent;
  const auto own = Booster(ProviderKind::BuildingProvider, attack, 30, 1);
  const auto other = Booster(ProviderKind::BuildingProvider, attack, 20, 2);
  // Same provider and cell as own but another value, so it can stand for that booster on the
  // compare side.
  const auto same = Booster(ProviderKind::BuildingProvider, attack, 7, 1);

  BoostWithProviderGroupItem alone;
  // Unlike a single row, a group without a compare list is measured against 0, so its sum of 30 +
  // 20 gives More instead of Equals.
  alone.Init(attack, {own, other}, std::nullopt);
  EXPECT_EQ(alone.CompareResultType(), CompareResult::More) << "50 against 0";
  EXPECT_EQ(alone.BoosterList().size(), 2u);

  BoostWithProviderGroupItem compared;
  // The compare list's 7 counts only for the other side's sum. Its booster adds no third entry,
  // because cell 1 is already listed through own.
  compared.Init(attack, {own, other}, std::vector{same});
  EXPECT_EQ(compared.CompareResultType(), CompareResult::More) << "50 against 7";
  EXPECT_EQ(compared.BoosterList().size(), 2u) << "the compare list's booster is the same as the first";

  BoostWithProviderGroupItem byProvider;
  // Grouped by provider instead of by boost kind, the heading shows a dash on both sides, even
  // though its one booster has the value 30.
  byProvider.Init(ProviderKind::BuildingProvider, {own});
  EXPECT_EQ(byProvider.Value(), "-");
  EXPECT_EQ(byProvider.CompareValue(), "-");
}

}  // namespace
}  // namespace orbisk
