#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/templates/component_members.h"
#include "engine/templates/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/behaviours/go_toggle.h"
#include "ui/binders/go_toggle_boolean_binder.h"
#include "ui/binders/layout_element_state.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui_fixture.h"

// Beside the client's own enums, so that member tables find its names as they find theirs.
namespace orbisk {
enum class BindersTestStance { Idle, Busy, Done };
ORBISK_ENUM_NAMES(BindersTestStance, Idle, Busy, Done)
}  // namespace orbisk

namespace orbisk::ui_test {

using Stance = BindersTestStance;

// Every kind of member the binders read, with setters that record what came back.
struct PanelModel : BindableBehaviour {
  static void Describe(engine::Members<PanelModel>& members) {
    members.Property("On", &PanelModel::on)
        .Property("Index", &PanelModel::index)
        .Property("Name", &PanelModel::name)
        .Property("State", &PanelModel::state)
        .Property("Amount", &PanelModel::GetAmount, &PanelModel::SetAmount)
        .Property("Typed", &PanelModel::GetTyped, &PanelModel::SetTyped)
        .Property("Sizes", &PanelModel::sizes)
        .Property("Action", &PanelModel::action);
  }
  float GetAmount() const { return amount; }
  void SetAmount(const float& value) {
    amount = value;
    written.push_back(value);
    RaisePropertyChanged("Amount");  // as view-models do; must not move the slider under the finger
  }
  std::string GetTyped() const { return typed; }
  void SetTyped(const std::string& value) { typedBack.push_back(value); }

  bool on = true;
  int32_t index = 0;
  std::string name = "Ab";
  Stance state = Stance::Busy;
  float amount = 0.25f;
  std::vector<float> written;
  std::string typed = "hello";
  std::vector<std::string> typedBack;
  LayoutElementState sizes;
  std::function<void()> action;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::PanelModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct Binders : UiTest {
  engine::TemplateLibrary library{"/nonexistent"};
  engine::TemplateInstance instance;
  Handle<PanelModel> model;

  // Instantiates a panel whose root is the model; `body` goes inside it.
  void Make(const std::string& body) {
    library.AddSource("Panel", "<SceneObject model=\"PanelModel\">" + body + "</SceneObject>");
    instance = engine::TemplateInstantiator::Instantiate(*library.Load("Panel"));
    model = instance.root->GetComponent<PanelModel>();
  }
  Handle<SceneObject> Find(const std::string& path) const { return instance.root->FindChild(path); }
  bool Shown(const std::string& path) const { return Find(path)->ActiveSelf(); }
  template <class T>
  Handle<T> Get(const std::string& path) const {
    return Find(path)->GetComponent<T>();
  }
};

TEST_F(Binders, SceneObjectsFollowBooleansIndexesAndStrings) {
  Make(R"(<SceneObject id="yes"/><SceneObject id="no"/><SceneObject id="flag"/>
          <SceneObject id="equal"/><SceneObject id="other"/>
          <SceneObject id="s0"/><SceneObject id="s1"/>
          <SceneObjectBooleanBinder member="On" trueObject="#yes" falseObject="#no"/>
          <SceneObjectEnableBinder member="On" sceneObject="#flag" revert="true"/>
          <SceneObjectStringBinder member="Name" comparison="Ab" equals="#equal" notEquals="#other"/>
          <SceneObjectStateBinder member="Index">
            <BinderCase target="#s0"/><BinderCase target="#s1"/>
          </SceneObjectStateBinder>)");
  // Ids live on the objects by name in these fixtures.
  EXPECT_TRUE(Shown("yes"));
  EXPECT_FALSE(Shown("no"));
  EXPECT_FALSE(Shown("flag"));
  EXPECT_TRUE(Shown("equal"));
  EXPECT_FALSE(Shown("other"));
  EXPECT_TRUE(Shown("s0"));
  EXPECT_FALSE(Shown("s1"));

  model->on = false;
  model->name = "ab";
  model->index = 1;
  model->RebindAll();
  EXPECT_FALSE(Shown("yes"));
  EXPECT_TRUE(Shown("no"));
  EXPECT_TRUE(Shown("flag"));
  EXPECT_FALSE(Shown("equal"));
  EXPECT_TRUE(Shown("other"));
  EXPECT_FALSE(Shown("s0"));
  EXPECT_TRUE(Shown("s1"));
  for (int32_t outside : {-1, 2}) {
    model->index = outside;
    model->RaisePropertyChanged("Index");
    EXPECT_FALSE(Shown("s0"));
    EXPECT_FALSE(Shown("s1")) << outside;
  }
}

// Counts its object's hidings.
struct HideCounter : engine::Component {
  int hidden = 0;

 protected:
  void OnDisabled() override { ++hidden; }
};

// Bound again to its case, or to another case of the same object, the state binder leaves what shows as it is: hidden
// and shown again, it would lay out anew and lose its routines.
TEST_F(Binders, AStateBoundAgainToTheObjectShownLeavesItShowing) {
  Make(R"(<SceneObject id="s0"/><SceneObject id="s1"/>
          <SceneObjectStateBinder member="Index">
            <BinderCase target="#s0"/><BinderCase target="#s1"/><BinderCase target="#s1"/>
          </SceneObjectStateBinder>)");
  model->index = 1;
  model->RebindAll();
  auto counter = Find("s1")->AddComponent<HideCounter>();
  for (int32_t index : {1, 2, 1}) {
    model->index = index;
    model->RebindAll();
  }
  EXPECT_EQ(counter->hidden, 0);
  EXPECT_TRUE(Shown("s1"));
  EXPECT_FALSE(Shown("s0"));
  model->index = 0;
  model->RebindAll();
  EXPECT_EQ(counter->hidden, 1);
  EXPECT_TRUE(Shown("s0"));
}

TEST_F(Binders, EnumCasesMatchDeclaredNamesOnly) {
  Make(R"(<SceneObject id="busyA"/><SceneObject id="busyB"/><SceneObject id="idle"/>
          <Image id="image" color="#ff0000ff"/><Image id="tint"/>
          <SceneObjectEnumBinder member="State">
            <BinderCase value="Busy" target="#busyA"/><BinderCase value="Idle" target="#idle"/>
            <BinderCase value="Busy" target="#busyB"/>
          </SceneObjectEnumBinder>
          <GraphicColorEnumBinder member="State" widget="#tint">
            <BinderCase value="Busy" color="#00ff00"/><BinderCase value="Busy" color="#0000ff"/>
          </GraphicColorEnumBinder>
          <ImageEnumBinder member="State" image="#image" makeTransparentOnNullSprite="true"/>)");
  EXPECT_TRUE(Shown("busyA"));
  EXPECT_TRUE(Shown("busyB"));  // two cases of one name show both
  EXPECT_FALSE(Shown("idle"));
  EXPECT_EQ(Get<engine::ui::Image>("tint")->GetColor(), (engine::Color{0, 0, 1, 1}));  // the last match wins
  EXPECT_EQ(Get<engine::ui::Image>("image")->GetColor(), engine::Color::Clear());      // no sprite: transparent

  model->state = static_cast<Stance>(7);  // not declared: matches nothing
  model->RebindAll();
  EXPECT_FALSE(Shown("busyA"));
  EXPECT_FALSE(Shown("busyB"));
  EXPECT_FALSE(Shown("idle"));
  EXPECT_EQ(Get<engine::ui::Image>("tint")->GetColor(), (engine::Color{0, 0, 1, 1}));  // kept
}

TEST_F(Binders, StringEqualShowsTheMatchingCasesAndHidesTheRest) {
  Make(R"(<SceneObject id="a"/><SceneObject id="b"/><SceneObject id="c"/>
          <StringEqualBinder member="Name">
            <BinderCase value="Ab" target="#a"/><BinderCase value="x" target="#b"/>
            <BinderCase value="Ab" target="#c"/>
          </StringEqualBinder>)");
  EXPECT_TRUE(Shown("a"));
  EXPECT_FALSE(Shown("b"));
  EXPECT_TRUE(Shown("c"));
}

TEST_F(Binders, TextsColoursAndLayoutSizes) {
  Make(R"(<Text id="label"><TextBinder member="Name" makeUpperCase="true"/></Text>
          <Image id="mark" color="#336699ff">
            <GraphicBooleanAlphaBinder member="On" trueAlpha="0.5"/>
          </Image>
          <Image id="state"><GraphicColorBooleanBinder member="On"/></Image>
          <LayoutElement id="box" minWidth="10" preferredWidth="20"><LayoutElementStateBinder member="Sizes"/></LayoutElement>)");
  EXPECT_EQ(Get<engine::ui::Text>("label")->GetText(), "AB");
  engine::Color mark = Get<engine::ui::Image>("mark")->GetColor();
  EXPECT_FLOAT_EQ(mark.a, 0.5f);
  EXPECT_FLOAT_EQ(mark.r, 0.2f);  // colour kept
  EXPECT_EQ(Get<engine::ui::Image>("state")->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  auto box = Get<engine::ui::LayoutElement>("box");
  EXPECT_FLOAT_EQ(box->MinWidth(), 10);  // all sizes 0: nothing changes
  model->sizes = {.preferredHeight = 40};
  model->on = false;
  model->RebindAll();
  EXPECT_FLOAT_EQ(box->PreferredHeight(), 40);
  EXPECT_FLOAT_EQ(box->PreferredWidth(), 20);
  EXPECT_EQ(Get<engine::ui::Image>("state")->GetColor(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(Binders, TwoWayBindersPassChangesBackWithoutEchoingTheirOwnBind) {
  Make(R"(<Slider id="slider"><SliderBinder member="Amount"/></Slider>
          <Slider id="onOff"><SliderBooleanBinder member="On"/></Slider>
          <InputField id="field"><InputBinder member="Typed"/></InputField>
          <Toggle id="toggle"><ToggleBooleanBinder member="On" revert="true"/></Toggle>
          <GoToggle id="go"><GoToggleBooleanBinder member="On"/></GoToggle>)");
  auto slider = Get<engine::ui::Slider>("slider");
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  // Moving the slider writes the value back; the model's raise inside its setter does not move the slider.
  model->written.clear();
  slider->SetValue(0.75f);
  EXPECT_EQ(model->written, (std::vector<float>{0.75f}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);

  auto field = Get<engine::ui::InputField>("field");
  EXPECT_EQ(field->GetText(), "hello");
  EXPECT_TRUE(model->typedBack.empty());  // the bind's own change is not echoed
  field->SetText("typed");
  EXPECT_EQ(model->typedBack, (std::vector<std::string>{"typed"}));

  auto toggle = Get<engine::ui::Toggle>("toggle");
  EXPECT_FALSE(toggle->IsOn());  // revert applies to the bind
  toggle->SetIsOn(true);
  EXPECT_TRUE(model->on);  // the toggle's own state goes back unchanged
  toggle->SetIsOn(false);
  EXPECT_FALSE(model->on);

  auto onOff = Get<engine::ui::Slider>("onOff");
  for (auto [value, expected] : std::vector<std::pair<float, bool>>{{0.5f, false}, {0.51f, true}}) {
    onOff->SetValue(value);
    EXPECT_EQ(model->on, expected) << value;
  }
  // A GoToggle raises its change on every SetState, so every bind writes back; with revert the member keeps its
  // own value rather than the shown, inverted one.
  model->on = true;
  model->RaisePropertyChanged("On");
  EXPECT_TRUE(Get<GoToggle>("go")->State());
  EXPECT_TRUE(model->on);
  Find("go")->GetComponentInChildren<GoToggleBooleanBinder>()->revert = true;
  Get<engine::ui::Toggle>("toggle")->SetIsOn(true);
  model->on = true;
  model->RebindAll();
  EXPECT_FALSE(Get<GoToggle>("go")->State());
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(model->on);
}

TEST_F(Binders, AButtonActionReplacesTheOneBoundBeforeAndKeepsTemplateListeners) {
  int first = 0, second = 0, persistent = 0;
  Make(
      R"(<Button id="button"><ButtonActionBinder member="Action"/><ButtonEnabledBinder member="On" revert="true"/></Button>)");
  auto button = Get<engine::ui::Button>("button");
  EXPECT_FALSE(button->Interactable());
  button->onClick.AddPersistentListener(Lifetime::Eternal(), [&] { ++persistent; });
  model->action = [&] { ++first; };
  model->on = false;
  model->RebindAll();
  model->action = [&] { ++second; };
  model->RaisePropertyChanged("Action");
  button->Press();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(persistent, 1);
}

TEST_F(Binders, AMemberOfTheWrongKindIsAnInitFailure) {
  log.ExpectErrors(2);  // the init failure, and the failing bind
  Make(R"(<SceneObjectEnumBinder member="Name"/>)");
}

}  // namespace
}  // namespace orbisk::ui_test
