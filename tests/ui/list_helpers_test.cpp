#include <gtest/gtest.h>

#include "engine/templates/component_members.h"
#include "list_fixture.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/disable_object_on_scroll_drag.h"
#include "ui/lists/scroll_view_focus_helper.h"

namespace orbisk::ui_test {

struct StripModel : BindableBehaviour {
  static void Describe(engine::Members<StripModel>& members) { members.Property("Selected", &StripModel::selected); }
  int selected = 1;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::StripModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct ListHelpers : ::testing::Test, ListTest {
  ListHelpers() : ListTest(Layout::Pc) {}
};

TEST_F(ListHelpers, TheFocusHelperGlidesTheChosenEntryToTheMiddleWithinTheStripsEnds) {
  auto frame = SceneObject::CreateRect("Frame", root);
  frame->Transform().SetSizeDelta({300, 100});
  auto strip = SceneObject::CreateRect("Strip", frame);
  strip->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  strip->Transform().SetPivot({0, 0.5f});
  strip->Transform().SetSizeDelta({1000, 100});
  for (int i = 0; i < 10; ++i) {
    auto entry = SceneObject::CreateRect("Entry", strip);
    entry->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    entry->Transform().SetAnchoredPosition({50.0f + 100.0f * static_cast<float>(i), 0});
  }
  auto holder = SceneObject::CreateRect("Focus", frame);
  holder->SetActive(false);
  auto model = holder->AddComponent<StripModel>();
  auto helper = holder->AddComponent<ScrollViewFocusHelper>();
  helper->target = model;
  helper->member = "Selected";
  helper->strip = strip;
  helper->parent = frame;
  model->selected = 5;
  holder->SetActive(true);
  for (int i = 0; i < 120 && helper->IsMoving(); ++i) Frame();
  EXPECT_FLOAT_EQ(strip->Transform().AnchoredPosition().x, -300) << "entry 5 in the middle of 300";
  model->selected = 10;
  model->RaisePropertyChanged("Selected");
  EXPECT_TRUE(helper->IsMoving());
  for (int i = 0; i < 120 && helper->IsMoving(); ++i) Frame();
  EXPECT_FLOAT_EQ(strip->Transform().AnchoredPosition().x, -700) << "no further than the strip's end";
  model->selected = 1;
  model->RaisePropertyChanged("Selected");
  for (int i = 0; i < 120 && helper->IsMoving(); ++i) Frame();
  EXPECT_FLOAT_EQ(strip->Transform().AnchoredPosition().x, 0);
}

TEST_F(ListHelpers, AnImageHidesWhileTheListIsDragged) {
  Make(100);
  Frame();
  auto shade = SceneObject::CreateRect("Shade", root)->AddComponent<engine::ui::Image>();
  shade->raycastTarget = false;
  auto hide = viewport->AddComponent<DisableObjectOnScrollDrag>();
  hide->_hideContent = shade;
  Vector2 at = input.ToScreen(*canvas, Centre());
  input.Down(at);
  input.Move({at.x, at.y + 40});
  EXPECT_FLOAT_EQ(shade->color.a, 0);
  EXPECT_FLOAT_EQ(shade->color.r, 1) << "only the alpha changes";
  input.Up({at.x, at.y + 40});
  EXPECT_FLOAT_EQ(shade->color.a, 1);
}

}  // namespace
}  // namespace orbisk::ui_test
