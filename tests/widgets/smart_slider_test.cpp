/*
 * Checks the chooser's arithmetic on a slider added by hand: clamping, reading typed text, single
 * steps, large counts and the lock. Buttons, text and slider movements all end in one whole-number
 * value, and listeners hear of it with the signed difference from the previous one. The fixture
 * records these pairs, so a test can also see that nothing was told. Tests that start from a known
 * value clear the record after Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/slider.h"
#include "model/format/data_format_ex.h"
#include "ui/widgets/game/smart_slider.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

struct SmartSliderTest : WidgetsTest {
  engine::Handle<SmartSlider> chooser = Make<SmartSlider>("Chooser");
  engine::Handle<engine::ui::Slider> bar;
  std::vector<std::pair<uint64_t, int64_t>> told;

  SmartSliderTest() {
    // The slider is only placed below the chooser and not assigned to it, because finding it is
    // part of what Init is tested for.
    auto child = engine::SceneObject::Create("Bar", HandleOf(chooser->Object()));
    bar = child->AddComponent<engine::ui::Slider>();
    chooser->OnValueChanged(Lifetime::Eternal(),
                            [this](uint64_t value, int64_t delta, auto) { told.emplace_back(value, delta); });
  }
};

TEST_F(SmartSliderTest, InitFindsTheSliderClampsAndTellsTheChange) {
  // The start value 1 lies below the minimum 5 and becomes 5. The slider still begins at 0, so its
  // lower end and the smallest value differ.
  chooser->Init(100, 0, 5, 1);
  EXPECT_EQ(chooser->slider.Get(), bar.Get());
  EXPECT_EQ(bar->MinValue(), 0.0f);
  EXPECT_EQ(bar->MaxValue(), 100.0f);
  EXPECT_EQ(chooser->Value(), 5u);
  EXPECT_EQ(bar->Value(), 5.0f);
  // Before Init the value was 0, so the change told is 5 with a difference of 5.
  EXPECT_EQ(told, (std::vector<std::pair<uint64_t, int64_t>>{{5, 5}}));
  EXPECT_FALSE(chooser->CanDecrease());
  EXPECT_TRUE(chooser->CanIncrease());
  EXPECT_EQ(chooser->MaxValueText(), "100");
}

TEST_F(SmartSliderTest, TypedTextIsReadWithoutGroupSeparatorsAndClamped) {
  chooser->Init(100000, 0, 5, 10);
  struct Case {
    std::string typed;
    uint64_t value;
  };
  // Dots, commas and the narrow space are dropped before reading. Text that gives no number,
  // including one too long for 64 bits, falls to the minimum 5, while a readable 7000000 is cut to
  // the maximum 100000.
  for (const Case& c : std::vector<Case>{{"1.200", 1200},
                                         {"1,250", 1250},
                                         {"2\u2005000", 2000},
                                         {"letters", 5},
                                         {"", 5},
                                         {"-7", 5},
                                         {"99999999999999999999999", 5},
                                         {"7.000.000", 100000}}) {
    chooser->SetValueText(c.typed);
    EXPECT_EQ(chooser->Value(), c.value) << c.typed;
  }
}

TEST_F(SmartSliderTest, DraggingBelowTheMinimumSnapsBackAndIncreaseDecreaseStepByOne) {
  chooser->Init(100, 0, 5, 50);
  told.clear();
  chooser->SetSliderProgress(2.7f);
  EXPECT_EQ(chooser->Value(), 5u);
  EXPECT_EQ(bar->Value(), 5.0f);
  // The value is already 5, so neither the drag to -3 nor Decrease changes it, and neither is
  // told.
  chooser->SetSliderProgress(-3.0f);
  chooser->Decrease();
  EXPECT_EQ(chooser->Value(), 5u);
  chooser->Increase();
  chooser->Decrease();
  chooser->SetSliderProgress(12.9f);
  // 2.7 snaps to 5, hence 5 - 50 = -45. At the end 12.9 loses its fraction, and 12 - 5 = 7.
  EXPECT_EQ(told, (std::vector<std::pair<uint64_t, int64_t>>{{5, -45}, {6, 1}, {5, -1}, {12, 7}}));
  // False keeps the change quiet: the value is cut to 100, but the record stays at four entries.
  chooser->SetupValue(500, false);
  EXPECT_EQ(chooser->Value(), 100u);
  EXPECT_EQ(told.size(), 4u);
  chooser->Increase();
  EXPECT_EQ(chooser->Value(), 100u);
}

// Above 2^24 a float no longer holds every whole number: the count stays exact and steps by one.
TEST_F(SmartSliderTest, ALargeCountStaysExactAndStepsByOne) {
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold. A count read back from the
  // slider would come out as 16777216.
  chooser->Init(40'000'000, 0, 0, 16'777'217);
  EXPECT_EQ(chooser->Value(), 16'777'217u);
  chooser->Increase();
  EXPECT_EQ(chooser->Value(), 16'777'218u);
  chooser->Decrease();
  chooser->Decrease();
  EXPECT_EQ(chooser->Value(), 16'777'216u);
  EXPECT_EQ(chooser->ValueText(), DataFormatEx::ToCommaString(std::uint64_t{16'777'216}));
}

TEST_F(SmartSliderTest, ASliderEventCausedByTheWidgetsOwnInputIsIgnored) {
  chooser->Init(100, 0, 0, 10);
  int reentered = 0;
  // Stands for a slider event that arrives while the chooser is still writing to the slider.
  // Acting on it would move 40 to 70 and tell a second change.
  bar->onValueChanged.AddListener(chooser->Existence(), [&](float value) {
    ++reentered;
    chooser->SetSliderProgress(value + 30);  // would move it on, were it not ignored
  });
  told.clear();
  chooser->SetValueText("40");
  EXPECT_EQ(chooser->Value(), 40u);
  EXPECT_EQ(reentered, 1);
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(SmartSliderTest, TheLockRefusesEveryChangeAndSurvivesInit) {
  chooser->Init(100, 0, 5, 50);
  // True is the locked state here and false releases it, the reverse of what the name suggests.
  chooser->SetInteractable(true);
  told.clear();
  chooser->Increase();
  chooser->Decrease();
  chooser->SetSliderProgress(70);
  chooser->SetValueText("80");
  // Even a new Init leaves the value at 50 while the lock holds.
  chooser->Init(200, 0, 5, 90);
  EXPECT_EQ(chooser->Value(), 50u);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(chooser->CanIncrease());
  EXPECT_FALSE(chooser->CanDecrease());
  chooser->SetInteractable(false);
  chooser->Increase();
  EXPECT_EQ(chooser->Value(), 51u);
}

}  // namespace
}  // namespace orbisk::widgets_test
