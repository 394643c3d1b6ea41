// The boost rows: what a row shows of a simple and of an upgrade boost, what a reused row keeps, how the panel
// sums its boosts, and the value text of an upgrade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/localization/localization_service.h"
#include "support/build_paths.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/upgrade_boost_value.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

SimpleBoostValue Simple(BoostKind kind, uint64_t value) {
  SimpleBoostValue boost;
  boost.Kind = kind;
  boost.Value = value;
  return boost;
}

std::shared_ptr<UpgradeBoostValue> Upgrade(BoostKind kind, uint64_t now, uint64_t next, uint64_t max,
                                           bool decremental = false, int32_t nextLevel = 5) {
  auto boost = std::make_shared<UpgradeBoostValue>();
  boost->Kind = kind;
  boost->Value = now;
  boost->ValueNext = next;
  boost->ValueMax = max;
  boost->IsDecremental = decremental;
  boost->NextLevel = nextLevel;
  return boost;
}

struct BoostRowsTest : WidgetsTest {
  LifetimeDefinition texts = Lifetimes::Define(Lifetime::Eternal());
  std::unique_ptr<LocalizationService> service = LocalizationService::Load(texts.Lifetime(), test_paths::TextsDir());
  LocalizationService::CurrentScope scope{*service};
  ~BoostRowsTest() override { texts.Terminate(); }
};

TEST_F(BoostRowsTest, AReusedRowKeepsTheUpgradeAndCapacityOfAnEarlierSetUp) {
  auto row = Make<BoostItemWidget>();
  row->Initialize(Upgrade(BoostKind::BuildingSpeedPercent, 100, 150, 300));
  EXPECT_TRUE(row->BoostHaveProgress());
  EXPECT_FLOAT_EQ(row->ProgressValueNext(), 0.5f);
  EXPECT_EQ(row->ProgressStringValue(), "10% + 5%");

  // A simple boost replaces the boost shown, not the upgrade kept beside it.
  row->Initialize(Simple(BoostKind::BuildingSpeedPercent, 70));
  EXPECT_EQ(row->BoostValue(), "+7%");
  ASSERT_NE(row->Upgrade(), nullptr);
  EXPECT_EQ(row->Upgrade()->ValueNext, 150u);

  auto capacity = std::make_shared<CapacityBoostValue>();
  capacity->Building = BuildingType::Farm;
  capacity->Value = capacity->ValueNext = capacity->ValueMax = 5000;
  row->Initialize(capacity);
  EXPECT_EQ(row->BoostName(), "Food capacity");
  row->Initialize(Upgrade(BoostKind::BuildingSpeedPercent, 100, 150, 300));
  EXPECT_EQ(row->BoostName(), "Food capacity") << "the capacity boost stays until another replaces it";
}

TEST_F(BoostRowsTest, TheValueTextOfAnUpgrade) {
  struct Case {
    std::shared_ptr<UpgradeBoostValue> boost;
    const char* text;
    float current, next;
  } cases[] = {
      {Upgrade(BoostKind::FoodProductionByBuildingsPerHourValue, 80, 70, 100, true), "80 - 10", 0.7f, 0.8f},
      {Upgrade(BoostKind::FoodProductionByBuildingsPerHourValue, 0, 70, 100, true, 1), "70", 0.7f, 0.0f},
      {Upgrade(BoostKind::FoodProductionByBuildingsPerHourValue, 60, 60, 100), "60", 0.6f, 0.6f},
      {Upgrade(BoostKind::BuildingSpeedPercent, 150, 200, 400), "15% + 5%", 0.375f, 0.5f},
      // Falling without being marked so: the fall, not a step wrapped round to a huge number.
      {Upgrade(BoostKind::FoodProductionByBuildingsPerHourValue, 90, 40, 100), "90 - 50", 0.9f, 0.4f},
      // The rarest gem that fusing makes reads as rarities' names, never as their numbers.
      {Upgrade(BoostKind::GemMaxFuseRarityValue, 0, 2, 6), "Usual", 0.0f, 2.0f / 6},
      {Upgrade(BoostKind::GemMaxFuseRarityValue, 2, 3, 6), "Usual \u2192 Unusual", 2.0f / 6, 0.5f},
      {Upgrade(BoostKind::GemMaxFuseRarityValue, 6, 6, 6), "Legendary", 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.boost->StringValue(), c.text);
    EXPECT_FLOAT_EQ(c.boost->ProgressCurrent(), c.current);
    EXPECT_FLOAT_EQ(c.boost->ProgressNext(), c.next);
  }
  auto level = Upgrade(BoostKind::MonsterAttackLevelValue, 3, 4, 10);
  EXPECT_FALSE(level->HaveProgress());
  auto row = Make<BoostItemWidget>();
  row->Initialize(level);
  EXPECT_FALSE(row->BoostHaveProgress());
  EXPECT_NE(row->BoostName().find('4'), std::string::npos) << row->BoostName();
}

TEST_F(BoostRowsTest, ThePanelSumsEachKindWhereItFirstComes) {
  auto sums =
      BoostsPanel::SumByKind({Simple(BoostKind::BuildingSpeedPercent, 50), Simple(BoostKind::UnitsHealthPercent, 10),
                              Simple(BoostKind::BuildingSpeedPercent, 70)});
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_EQ(sums[0].Kind, BoostKind::BuildingSpeedPercent);
  EXPECT_EQ(sums[0].Value, 120u);
  EXPECT_EQ(sums[1].Kind, BoostKind::UnitsHealthPercent);

  // In 32 bits: a value past them wraps before it is added, and a sum that ends below 0 reads back sign-extended.
  auto wrapped = BoostsPanel::SumByKind(
      {Simple(BoostKind::BuildingSpeedPercent, (1ull << 32) + 5), Simple(BoostKind::BuildingSpeedPercent, 7),
       Simple(BoostKind::UnitsHealthPercent, 0xFFFFFFF0ull), Simple(BoostKind::UnitsHealthPercent, 4)});
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0].Value, 12u);
  EXPECT_EQ(static_cast<std::int64_t>(wrapped[1].Value), -12);
}

}  // namespace
}  // namespace orbisk::widgets_test
