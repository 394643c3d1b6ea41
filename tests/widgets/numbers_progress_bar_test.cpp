/*
 * Checks how a range and a current value become a slider position and a row of numbered marks. The
 * fixture builds the bar from hand-made parts under an inactive root, then activates it. Init can
 * be called again on the same bar, and the marks of the earlier call give way to the new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/widgets/game/generic_numbers_progress_bar.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

struct NumbersBarTest : WidgetsTest {
  engine::Handle<engine::SceneObject> root = engine::SceneObject::CreateRect("Bar");
  engine::Handle<GenericNumbersProgressBar> bar;
  engine::Handle<engine::SceneObject> numbers = engine::SceneObject::CreateRect("Numbers", root);

  // The text sits on a child of the mark, and so it is searched for below each mark later.
  engine::Handle<engine::SceneObject> Mark(const std::string& name) {
    auto mark = engine::SceneObject::CreateRect(name, root);
    engine::SceneObject::CreateRect("Text", mark)->AddComponent<engine::ui::Text>();
    return mark;
  }

  NumbersBarTest() {
    // Inactive while the parts are assigned, so that the component does not start with its slider,
    // templates and container still unset.
    root->SetActive(false);
    bar = root->AddComponent<GenericNumbersProgressBar>();
    bar->slider = engine::SceneObject::CreateRect("Slider", root)->AddComponent<engine::ui::Slider>();
    bar->normalNumberTemplate = Mark("Normal");
    bar->activeNumberTemplate = Mark("Active");
    bar->numbersContainer = numbers;
    numbers->Transform().SetSize({400, 40});
    root->SetActive(true);
  }
};

TEST_F(NumbersBarTest, FiveMarksAtEqualStepsWithTheCurrentOneActive) {
  EXPECT_FALSE(bar->normalNumberTemplate->ActiveSelf());
  bar->Init(1, 5, 3);
  // The slider counts steps from the first number: 5 - 1 = 4 at most, and 3 - 1 = 2 now.
  EXPECT_EQ(bar->slider->MaxValue(), 4.0f);
  EXPECT_EQ(bar->slider->Value(), 2.0f);
  std::vector<float> xs;
  std::vector<std::string> texts;
  for (const auto& mark : numbers->Children()) {
    // Marks already on their way out still count as children until a frame passes.
    if (mark->IsDestroyPending()) continue;
    xs.push_back(mark->Transform().LocalPosition().x);
    texts.push_back(mark->GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)->GetText());
  }
  // Five marks have four gaps over a width of 400, so they stand 100 apart, from -200 to 200.
  EXPECT_EQ(xs, (std::vector<float>{-200, -100, 0, 100, 200}));
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // A search limited to position 0 tests for a prefix: the third mark, number 3, was made from the
  // active template.
  EXPECT_EQ(numbers->Children()[2]->Name().rfind("Active", 0), 0u);

  bar->Init(3, 3, 3);  // one step: one mark, at the left
  Frame();
  EXPECT_EQ(numbers->ChildCount(), 1u);
  EXPECT_EQ(numbers->Children()[0]->Transform().LocalPosition().x, -200);
}

}  // namespace
}  // namespace orbisk::widgets_test
