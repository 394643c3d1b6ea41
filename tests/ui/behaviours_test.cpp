/*
 * Runs the toggles, layout sizers, input field, tweens and action events on live scene objects and
 * checks what they leave behind. The toggle fixture configures its objects while they are inactive
 * and then activates them, so that the first bind already sees its settings. Some effects come at
 * once and others wait for the end of a frame, so the tests check both before and after Frame. The
 * sizers are checked through the preferred sizes they write to a LayoutElement beside them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/templates/component_members.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "ui/behaviours/action_behaviour.h"
#include "ui/behaviours/go_toggle.h"
#include "ui/behaviours/go_toggle_group.h"
#include "ui/behaviours/input_field_ex.h"
#include "ui/behaviours/layout_sizers.h"
#include "ui/behaviours/tween_value.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

struct TabsModel : BindableBehaviour {
  static void Describe(engine::Members<TabsModel>& members) {
    members.Property("Tab", &TabsModel::GetTab, &TabsModel::SetTab);
  }
  int32_t GetTab() const { return tab; }
  // Records the value and leaves tab as it is, so a test can tell a call of the setter from a
  // change of the value that GetTab returns.
  void SetTab(const int32_t& value) { written.push_back(value); }
  int32_t tab = 0;
  std::vector<int32_t> written;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::TabsModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

// Three toggles in one group, bound to the model's Tab. The toggles are siblings of the group's
// object, not its children, and are tied to it by toggleGroup and their index.
struct ToggleGroups : UiTest {
  Handle<SceneObject> root = SceneObject::Create("Tabs");
  Handle<TabsModel> model = root->AddComponent<TabsModel>();
  Handle<GoToggleGroup> group;
  std::vector<Handle<GoToggle>> toggles;

  ToggleGroups() {
    auto groupObject = SceneObject::Create("Group", root);
    // Kept inactive until the member name is set and the toggles are ready.
    groupObject->SetActive(false);
    group = groupObject->AddComponent<GoToggleGroup>();
    group->member = "Tab";
    for (int32_t i = 0; i < 3; ++i) {
      auto object = SceneObject::Create("Toggle" + std::to_string(i), root);
      object->SetActive(false);
      auto toggle = object->AddComponent<GoToggle>();
      toggle->toggleGroup = group;
      toggle->toggleGroupIndex = i;
      toggle->active = SceneObject::Create("On", object);
      toggle->inactive = SceneObject::Create("Off", object);
      toggles.push_back(toggle);
    }
    // The toggles come first, so they are already active when the group's activation binds Tab and
    // switches the first one on.
    for (const auto& toggle : toggles) toggle->Object().SetActive(true);
    groupObject->SetActive(true);
  }
  std::vector<bool> OnShown() const {
    std::vector<bool> shown;
    shown.reserve(toggles.size());
    // Reads the "On" object's own flag, which does not depend on whether its parents are active.
    for (const auto& toggle : toggles) shown.push_back(toggle->active->ActiveSelf());
    return shown;
  }
};

TEST_F(ToggleGroups, TheFirstStartsOnAndASwitchCallsTheSetterAtOnceAndTheTogglesAtTheEndOfTheFrame) {
  EXPECT_EQ(OnShown(), (std::vector<bool>{true, false, false}));
  Frame();
  EXPECT_TRUE(model->written.empty());  // the bind switches without calling the setter back
  toggles[2]->Click();
  EXPECT_EQ(model->written, (std::vector<int32_t>{2}));
  // Still the old picture: the click has reached the model, but the toggles change only in the
  // Frame below.
  EXPECT_EQ(OnShown(), (std::vector<bool>{true, false, false}));
  Frame();
  EXPECT_EQ(OnShown(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroups, AToggleWithoutAGroupFlipsAndActivatesOnlyWhenTurnedOn) {
  auto object = SceneObject::Create("Alone");
  auto toggle = object->AddComponent<GoToggle>();
  int activations = 0;
  toggle->OnActivate.AddListener(Lifetime::Eternal(), [&] { ++activations; });
  // Three clicks turn it on, off and on again, which makes two activations and leaves it on.
  toggle->Click();
  toggle->Click();
  toggle->Click();
  EXPECT_TRUE(toggle->State());
  EXPECT_EQ(activations, 2);
}

struct Sizers : UiTest {
  Handle<SceneObject> root = SceneObject::CreateRect("Root");
  // Makes a child of root with the given size, at the anchored origin unless a position is passed.
  Handle<SceneObject> Rect(const std::string& name, Vector2 size, Vector2 at = {}) {
    auto object = SceneObject::CreateRect(name, root);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(at);
    return object;
  }
};

TEST_F(Sizers, TheFitterFollowsTheAspectRatioFitterMode) {
  struct Case {
    engine::ui::AspectMode mode;
    Vector2 size;
    float preferredWidth, preferredHeight;
  };
  // With a ratio of 1.5, a width of 300 gives a height of 300 / 1.5 = 200, and a height of 200
  // gives a width of 200 * 1.5 = 300. The side that controls the other keeps -1, a preferred size
  // that is not set, and with mode None both do.
  for (const Case& c : std::vector<Case>{{engine::ui::AspectMode::WidthControlsHeight, {300, 10}, -1, 200},
                                         {engine::ui::AspectMode::HeightControlsWidth, {10, 200}, 300, -1},
                                         {engine::ui::AspectMode::None, {300, 200}, -1, -1}}) {
    auto object = Rect("Fitted", c.size);
    object->SetActive(false);
    auto fitter = object->AddComponent<engine::ui::AspectRatioFitter>();
    fitter->SetAspectRatio(1.5f);
    fitter->SetMode(c.mode);
    auto layout = object->AddComponent<engine::ui::LayoutElement>();
    object->AddComponent<LayoutElementFitter>();
    object->SetActive(true);
    EXPECT_FLOAT_EQ(layout->PreferredWidth(), c.preferredWidth);
    EXPECT_FLOAT_EQ(layout->PreferredHeight(), c.preferredHeight);
  }
}

TEST_F(Sizers, ResizeByChildrenTakesTheShownChildrensExtent) {
  auto parent = Rect("Parent", {10, 10});
  auto layout = parent->AddComponent<engine::ui::LayoutElement>();
  auto sizer = parent->AddComponent<LayoutElementResizeByChilds>();
  // Without children the extent is 0, not the parent's own width of 10.
  EXPECT_FLOAT_EQ(layout->PreferredWidth(), 0);
  // Pivoted at its top left, the child's position is its top left corner.
  auto shown = SceneObject::CreateRect("Shown", parent);
  shown->Transform().SetPivot({0, 1});
  shown->Transform().SetSizeDelta({100, 50});
  shown->Transform().SetAnchoredPosition({0, -20});
  // Larger than the shown child both ways, so either size would come out wrong if hidden children
  // were counted.
  auto hidden = SceneObject::CreateRect("Hidden", parent);
  hidden->Transform().SetSizeDelta({500, 500});
  hidden->SetActive(false);
  sizer->UpdateSize();
  EXPECT_FLOAT_EQ(layout->PreferredWidth(), 100);
  // The gap above the child counts too: its top is 20 below the origin and it is 50 high, so 20 +
  // 50 = 70.
  EXPECT_FLOAT_EQ(layout->PreferredHeight(), 70);
  EXPECT_FLOAT_EQ(InputSizeFitter::HeightFor(3, 24, 1), 112);
}

// A stack places its children by their centres: the sizer still takes the stack's content, and less once a child
// is hidden and the stack has laid out again.
TEST_F(Sizers, ResizeByChildrenFollowsAStackAsItsChildrenHide) {
  auto parent = Rect("Stack", {300, 500});
  auto stack = parent->AddComponent<engine::ui::VerticalLayoutGroup>();
  stack->SetSpacing(10);
  // Keeps the children at their own heights instead of sharing out the spare room of the 500-high
  // stack.
  stack->SetChildForceExpandHeight(false);
  auto layout = parent->AddComponent<engine::ui::LayoutElement>();
  auto sizer = parent->AddComponent<LayoutElementResizeByChilds>();
  sizer->setWidth = false;
  std::vector<Handle<SceneObject>> children;
  for (float height : {40.0f, 60.0f}) {
    children.push_back(SceneObject::CreateRect("Child", parent));
    children.back()->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(height);
  }
  // The stack must place its children before UpdateSize measures them. The result is 40 + 10 + 60
  // = 110, and after the second child is hidden 40, with no spacing left over.
  engine::ui::LayoutRebuilder::ForceRebuild(parent);
  sizer->UpdateSize();
  EXPECT_FLOAT_EQ(layout->PreferredHeight(), 110);
  children[1]->SetActive(false);
  engine::ui::LayoutRebuilder::ForceRebuild(parent);
  sizer->UpdateSize();
  EXPECT_FLOAT_EQ(layout->PreferredHeight(), 40);
}

TEST_F(Sizers, TheInputFieldReportsCleanTapsAndTakesNoFocusOfItsOwn) {
  auto object = Rect("Field", {200, 50});
  auto field = object->AddComponent<InputFieldEx>();
  int taps = 0;
  field->OnPointerClickAction = [&] { ++taps; };
  // The limit for a tap includes 50: a release 50 away from the press counts, one 51 away does
  // not.
  for (float distance : {50.0f, 51.0f}) {
    engine::PointerEvent event;
    event.position = {10, 10};
    field->OnPointerDown(event);
    EXPECT_FALSE(field->IsPressed());
    event.position = {10 + distance, 10};
    field->OnPointerUp(event);
  }
  EXPECT_EQ(taps, 1);
  // Neither a press nor a selection focuses it, and nothing makes it selected.
  field->Focus();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(field->IsSelected());
  // Activating the field reports a tap as well, but not until the next frame, so the count is
  // still 1 right after the call.
  field->ActivateField();
  EXPECT_EQ(taps, 1);
  Frame();
  EXPECT_EQ(taps, 2);
}

TEST_F(Sizers, TweensReportTheirValuesAndAZeroDurationEndsAtOnce) {
  std::vector<Vector3> seen;
  auto object = SceneObject::Create("Tweened");
  auto vector = TweenVector3::Begin(object, 0, {0, 0, 0}, {1, 2, 3});
  vector->OnValueVector3Changed = [&](Vector3 value) { seen.push_back(value); };
  // With no duration the tween is at its end value and disabled as soon as Begin returns, without
  // a frame having run.
  EXPECT_EQ(vector->Value(), (Vector3{1, 2, 3}));
  EXPECT_EQ(vector->Position(), (Vector3{1, 2, 3}));
  EXPECT_FALSE(vector->Enabled());

  std::vector<float> values;
  auto value = TweenValue::Begin(object, 1, 1, 0);
  value->onValueChanged = [&](float v) { values.push_back(v); };
  // Going from 1 to 0 over a duration of 1, the first two frames of 0.5 report 0.5 and 0. The
  // tween then disables itself, so the third frame reports nothing.
  for (int i = 0; i < 3; ++i) Frame(0.5);
  EXPECT_EQ(values, (std::vector<float>{0.5f, 0.0f}));
  EXPECT_FALSE(value->Enabled());
}

TEST_F(Sizers, AnActionEventRunsInOrderAndRemovesTheFirstOccurrenceOnly) {
  auto target = SceneObject::Create("Target");
  auto hide = SceneObject::Create("Hide")->AddComponent<ActionSetActiveBehaviour>();
  hide->target = target;
  ActionBehaviourEvent event;
  event.Add(hide);
  event.Add(hide);
  // The action was added twice and one entry is taken out; the one left is enough for Fire to hide
  // the target.
  EXPECT_TRUE(event.Remove(hide));
  EXPECT_EQ(event.Actions().size(), 1u);
  event.Fire();
  EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
}  // namespace orbisk::ui_test
