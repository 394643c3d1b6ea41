/*
 * Checks the gem card: how a bonus value is written, and how the rows of bonuses are filled and
 * reused when the card is set up again. The card makes its rows from a template inside a
 * container, and the tests read them back through their bound names and values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/test_texts.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/widgets/game/generic_item_gem_widget.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

Ref<SimpleBoostValue> Boost(BoostKind kind, uint64_t value) {
  auto boost = MakeRef<SimpleBoostValue>();
  boost->Kind = kind;
  boost->Value = value;
  return boost;
}

struct GemCardTest : WidgetsTest {
  TestTexts texts{{{"en", R"({"BuildingSpeedPercent_Name": "Building speed", "MarchesNumberValue_Name": "Marches"})"}}};
  engine::Handle<GenericItemGemWidget> card = Make<GenericItemGemWidget>("Gem");

  // Hidden children are skipped because the card keeps rows it does not need at the moment. The
  // rest come in the container's child order.
  std::vector<std::pair<std::string, std::string>> Rows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& child : card->_itemsContainer->Children()) {
      if (!child->ActiveSelf()) continue;
      auto row = child->GetComponent<GenericBindableWidget>();
      rows.emplace_back(row->GetString("Name"), row->GetString("Value"));
    }
    return rows;
  }
};

TEST_F(GemCardTest, BonusValuesOfPercentKindsArePerMille) {
  struct Case {
    BoostKind kind;
    uint64_t value;
    std::string shown;
  };
  // A percent kind is divided by ten and shows a decimal only when there is one: 125 gives 12.5%,
  // 150 gives 15%. Other kinds show the number as it is.
  for (const Case& c : std::vector<Case>{{BoostKind::BuildingSpeedPercent, 125, "12.5%"},
                                         {BoostKind::BuildingSpeedPercent, 150, "15%"},
                                         {BoostKind::MarchesNumberValue, 300, "300"}}) {
    EXPECT_EQ(GenericItemGemWidget::BonusValueText(*Boost(c.kind, c.value)), c.shown);
  }
}

TEST_F(GemCardTest, AnUnownedGemShowsZeroAndOneReusedRowPerBonus) {
  card->_itemsContainer = engine::SceneObject::Create("Bonuses", HandleOf(card->Object()));
  auto row = engine::SceneObject::Create("Row", HandleOf(card->Object()));
  auto widget = row->AddComponent<GenericBindableWidget>();
  // The template is hidden and sits beside the container, so it is neither shown nor counted as a
  // row.
  row->SetActive(false);
  card->bonusItemTemplate = widget;

  auto gem = MakeRef<GemLevelDescriptor>();
  gem->GemId = std::string("Gem4_3");
  gem->Boosts = {Boost(BoostKind::BuildingSpeedPercent, 125), Boost(BoostKind::MarchesNumberValue, 2)};
  card->Init(gem);
  EXPECT_EQ(card->HaveCount(), "0");
  EXPECT_TRUE(card->IsGem());
  EXPECT_EQ(card->ItemRarity(), ItemRarityKind::Simple);
  // The descriptor sets no rarity of its own; the 3 matches the number after the underscore in the
  // id.
  EXPECT_EQ(card->GemRarity(), static_cast<ItemRarityKind>(3));
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"Building speed", "12.5%"}, {"Marches", "2"}}));

  gem->Boosts = {Boost(BoostKind::MarchesNumberValue, 7)};
  card->Init(gem);
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"Marches", "7"}}));
  // One bonus is left, yet both children remain: the first was refilled and the second only
  // hidden.
  EXPECT_EQ(card->_itemsContainer->Children().size(), 2u);
}

}  // namespace
}  // namespace orbisk::widgets_test
