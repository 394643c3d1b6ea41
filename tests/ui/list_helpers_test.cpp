#include <gtest/gtest.h>

#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "list_fixture.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/disable_object_on_scroll_drag.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/lists/infinite_scroll_filler.h"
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

TEST_F(ListHelpers, TemplatesSetTheListsAndTheStripsSettingsByName) {
  engine::TemplateLibrary library("/nonexistent");
  library.AddSource("List",
                    R"(<InfiniteScroll content="#content" contentFillerInterface="#source" scrollDir="Horizontal"
      horizontalAnchor="Right" paddingLeft="1" paddingRight="2" paddingTop="3" paddingBottom="4" spacing="5"
      isEndless="true" initializeOnStart="false">
    <SceneObject id="content"/>
    <InfiniteScrollFiller id="source"/>
  </InfiniteScroll>)");
  library.AddSource("Strip",
                    R"(<HorizontalInfinityScrollView m_Content="#cells" m_ItemSize="120" m_HorizontalSpacing="8">
    <SceneObject id="cells"/>
  </HorizontalInfinityScrollView>)");
  auto made = engine::TemplateInstantiator::Instantiate(*library.Load("List"), root);
  auto scroll = made.root->GetComponent<InfiniteScroll>();
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->scrollDir, ScrollDirection::Horizontal);
  EXPECT_EQ(scroll->horizontalAnchor, HorizontalAnchor::Right);
  EXPECT_EQ(scroll->padding, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(scroll->spacing, 5);
  EXPECT_TRUE(scroll->isEndless);
  EXPECT_TRUE(scroll->content);
  EXPECT_TRUE(scroll->contentFillerInterface->GetComponent<InfiniteScrollFiller>());
  auto strip = engine::TemplateInstantiator::Instantiate(*library.Load("Strip"), root)
                   .root->GetComponent<HorizontalInfinityScrollView>();
  EXPECT_FLOAT_EQ(strip->m_ItemSize.x, 120);
  EXPECT_FLOAT_EQ(strip->m_HorizontalSpacing, 8);
  EXPECT_TRUE(strip->Content());
}

}  // namespace
}  // namespace orbisk::ui_test
