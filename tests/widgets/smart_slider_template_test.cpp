/*
 * Runs the chooser as its SmartSlider template builds it, so the links between slider, field and
 * chooser come from the template and not from test code. Changes enter through the slider or the
 * field, and after a frame the tests read them back from the chooser and the other control.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/templates/template_instantiator.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "ui/kit_fixture.h"
#include "ui/widgets/game/smart_slider.h"

namespace orbisk::widgets_test {
namespace {

// Adds nothing to the kit fixture. It gives these tests a suite name of their own.
class SmartSliderTemplate : public ui_test::KitTest {};

TEST_F(SmartSliderTemplate, TheSliderAndTheFieldReachTheChooserAndShowItsValue) {
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Widgets/SmartSlider"), root);
  Frames(1);
  auto chooser = instance.root->GetComponent<SmartSlider>();
  ASSERT_TRUE(chooser);
  std::vector<uint64_t> told;
  chooser->OnValueChanged(test.Lifetime(), [&](uint64_t value, int64_t, auto) { told.push_back(value); });
  // The arguments are the maximum, the slider's lower end, the smallest allowed value and the
  // starting value.
  chooser->Init(100, 0, 5, 10);
  Frames(1);

  chooser->slider->SetValue(40);  // as a drag does
  Frames(1);
  EXPECT_EQ(chooser->Value(), 40u);
  auto field = instance.root->GetComponentInChildren<engine::ui::InputField>();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->GetText(), "40");

  field->SetText("2");  // typed below the minimum: snaps to it
  Frames(1);
  EXPECT_EQ(chooser->Value(), 5u);
  EXPECT_EQ(chooser->slider->Value(), 5.0f);
  // Init's 10 is told as well. The typed 2 never is, since it becomes 5 before listeners hear of
  // it.
  EXPECT_EQ(told, (std::vector<uint64_t>{10, 40, 5}));
}

// Emptying the field to type another count: the chooser's "1" does not come under the caret, so "20" reads 20, and
// the field shows the chooser's count again when the edit ends.
TEST_F(SmartSliderTemplate, TheFieldKeepsWhatIsTypedUntilTheEditEnds) {
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Widgets/SmartSlider"), root);
  Frames(1);
  auto chooser = instance.root->GetComponent<SmartSlider>();
  chooser->Init(500, 1, 1, 312);
  Frames(1);
  auto field = instance.root->GetComponentInChildren<engine::ui::InputField>();
  field->Focus();
  input.PressKey(engine::keys::kEnd);
  // 312 has three digits, so three presses from the end empty the field. The chooser falls to its
  // minimum of 1, but the focused field stays empty.
  for (int i = 0; i < 3; ++i) {
    input.PressKey(engine::keys::kBackspace);
    Frames(1);
  }
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(chooser->Value(), 1u);
  input.Type("20");
  Frames(1);
  EXPECT_EQ(field->GetText(), "20");
  EXPECT_EQ(chooser->Value(), 20u);

  // Two presses remove "20". The field takes up the chooser's 1 only after Unfocus.
  input.PressKey(engine::keys::kBackspace);
  input.PressKey(engine::keys::kBackspace);
  Frames(1);
  field->Unfocus();
  Frames(1);
  EXPECT_EQ(field->GetText(), "1") << "the count the chooser made of an empty field";
}

}  // namespace
}  // namespace orbisk::widgets_test
