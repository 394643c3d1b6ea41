// A convoy's amounts: a row's maximum, a typed amount in any grouping, and the shared limit taken from the other rows.
#include "ui/widgets/game/convoy_amount_row.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/enum_names.h"
#include "engine/templates/component_members.h"
#include "widgets_fixture.h"

namespace orbisk {

// A row over a fixed stock.
class FixedStockRow : public ConvoyAmountRow {
 public:
  static void Describe(engine::Members<FixedStockRow>& members) { members.Base<ConvoyAmountRow>(); }
  std::uint64_t stock = 0;

 protected:
  Ref<InventoryItem> ReadStock() const override {
    auto item = MakeRef<InventoryItem>();
    item->Count = stock;
    return item;
  }
};

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::FixedStockRow)

namespace orbisk::widgets_test {
namespace {

struct ConvoyRowsTest : WidgetsTest {
  engine::Handle<engine::SceneObject> container = engine::SceneObject::Create("Rows");
  std::uint64_t shared = 0;

  // A row of the resource over `stock`, within `limit`; each slider move shares the limit out.
  engine::Handle<FixedStockRow> Row(ResourceType resource, std::uint64_t stock, std::uint64_t limit) {
    auto row = engine::SceneObject::Create(std::string(EnumName(resource)), container)->AddComponent<FixedStockRow>();
    row->stock = stock;
    row->Initialize(
        resource,
        [this, limit](ConvoyAmountRow& sender) { shared = ShareConvoyLimit(ConvoyRows(container), sender, limit); },
        limit);
    return row;
  }
};

TEST_F(ConvoyRowsTest, TheRowThatMovedKeepsItsAmountAndTheOthersGiveTheExcessInTurn) {
  auto food = Row(ResourceType::Food, 1000, 100);
  auto stone = Row(ResourceType::Stone, 1000, 100);
  auto iron = Row(ResourceType::Iron, 1000, 100);
  food->OnSliderValueChanged(60);
  stone->OnSliderValueChanged(30);
  EXPECT_EQ(shared, 90u);
  // 40 too many: food gives floor(40 / 2) = 20, then stone min(30, 20 / 1) = 20.
  iron->OnSliderValueChanged(50);
  EXPECT_EQ(food->SelectedValue(), 40u);
  EXPECT_EQ(stone->SelectedValue(), 10u);
  EXPECT_EQ(iron->SelectedValue(), 50u);
  EXPECT_EQ(shared, 100u);
}

TEST_F(ConvoyRowsTest, ARowGivesAtMostTheSmallerOfItsStockAndTheLimit) {
  auto food = Row(ResourceType::Food, 40, 100);
  auto stone = Row(ResourceType::Stone, 5000, 100);
  EXPECT_EQ(food->MaxAmount(), 40u);
  EXPECT_EQ(stone->MaxAmount(), 100u);
  food->OnSliderValueChanged(75.2f);
  EXPECT_EQ(food->SelectedValue(), 40u);
}

TEST_F(ConvoyRowsTest, ATypedAmountDropsItsGroupingAndStaysWithinTheRow) {
  auto food = Row(ResourceType::Food, 5000, 1500);
  for (const auto& [typed, chosen] : std::map<std::string, std::uint64_t>{
           {"1.000", 1000}, {"1,000", 1000}, {"1\u2005000", 1000}, {"9\u2005000", 1500}, {"none", 0}}) {
    food->SetSelectedText(typed);
    EXPECT_EQ(food->SelectedValue(), chosen) << typed;
  }
}

// A typed amount is chosen as a slider's is: the others make room, so the rows never hold more than the limit.
TEST_F(ConvoyRowsTest, ATypedAmountSharesTheLimitAsASliderDoes) {
  auto food = Row(ResourceType::Food, 1000, 100);
  auto stone = Row(ResourceType::Stone, 1000, 100);
  food->OnSliderValueChanged(100);
  stone->SetSelectedText("60");
  EXPECT_EQ(stone->SelectedValue(), 60u);
  EXPECT_EQ(food->SelectedValue(), 40u);
  EXPECT_EQ(shared, 100u);
}

}  // namespace
}  // namespace orbisk::widgets_test
