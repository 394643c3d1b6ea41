#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/templates/template_library.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/binder.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

enum class Tone { Green, Gold };
ORBISK_ENUM_NAMES(Tone, Green, Gold)
inline bool TryParseEnum(std::string_view text, Tone& tone) {
  auto parsed = orbisk::ParseEnum<Tone>(text);
  if (parsed) tone = *parsed;
  return parsed.has_value();
}

struct ShopModel : BindableBehaviour {
  static void Describe(engine::Members<ShopModel>& members) {
    members.Property("Title", &ShopModel::title)
        .Property("Count", &ShopModel::count)
        .Property("Open", &ShopModel::open)
        .Action("Greeting", &ShopModel::Greeting)
        .Action("Doubled", &ShopModel::Doubled)
        .Action("ToneName", &ShopModel::ToneName)
        .Action("Owner", &ShopModel::Owner);
  }
  std::string Greeting(const std::string& who) const { return "Hello " + who; }
  int32_t Doubled(int32_t value) const { return 2 * value; }
  std::string ToneName(Tone tone) const { return orbisk::EnumName(tone) + "!"; }
  std::string Owner(const engine::Handle<engine::SceneObject>& object) const { return object->Name(); }
  std::string title = "Shop";
  int32_t count = 3;
  bool open = true;
};

struct SpecialShop : ShopModel {
  static void Describe(engine::Members<SpecialShop>& members) {
    members.Base<ShopModel>().Property("Title", [](const SpecialShop&) { return std::string("Special"); });
  }
};

// Records every bind of a string member.
struct TextProbe : Binder {
  static void Describe(engine::Members<TextProbe>& members) { members.Base<Binder>(); }
  std::vector<std::string> shown;
  std::vector<bool> inits;
  std::function<void()> onBind;

 protected:
  void Resolve() override { _get = FindGetter<std::string>(true); }
  void Bind(bool init) override {
    if (!_get) throw InvalidOperationError("no getter");
    shown.push_back(_get());
    inits.push_back(init);
    if (onBind) onBind();
  }
  std::function<std::string()> _get;
};

// Reads a number through a source of its own rather than its settings: another model's method with a parameter.
struct NumberProbe : Binder {
  static void Describe(engine::Members<NumberProbe>& members) { members.Base<Binder>(); }
  BindSource source;
  std::function<std::any()> get;

 protected:
  void Resolve() override { get = FindGetter(source, typeid(int32_t), true); }
  void Bind(bool) override {}
};

// Counts the times it is asked to bind by name.
struct BindCounter : engine::Component {
  static void Describe(engine::Members<BindCounter>& members) { members.Action("Bind", &BindCounter::Bind); }
  void Bind() { ++binds; }
  int binds = 0;
};

struct TextLabel : engine::Component {
  static void Describe(engine::Members<TextLabel>& members) { members.Property("text", &TextLabel::text); }
  std::string text;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::ShopModel)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::SpecialShop)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::TextProbe)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::NumberProbe)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::TextLabel)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::BindCounter)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct Binding : UiTest {
  Handle<SceneObject> root = SceneObject::Create("Panel");
  Handle<ShopModel> model = root->AddComponent<ShopModel>();

  Handle<TextProbe> Probe(const std::string& name, const std::string& member, const std::string& parameter = "") {
    auto object = SceneObject::Create(name, root);
    object->SetActive(false);
    auto probe = object->AddComponent<TextProbe>();
    probe->member = member;
    probe->parameter = parameter;
    object->SetActive(true);
    return probe;
  }
};

TEST_F(Binding, ARaiseRebindsTheBindersOfThatNameOrAllForAStar) {
  auto title = Probe("A", "Title");
  auto other = Probe("B", "Greeting", "you");
  EXPECT_EQ(title->shown, (std::vector<std::string>{"Shop"}));
  EXPECT_EQ(title->inits, (std::vector<bool>{true}));
  model->title = "Market";
#ifndef NDEBUG
  log.ExpectErrors(2);  // builds with assertions log a name outside the table; in any build it reaches no binder
#endif
  model->RaisePropertyChanged("title");  // names match exactly
  model->RaisePropertyChanged("Title");
  model->RaisePropertyChanged("you");  // a parameter is no name
  EXPECT_EQ(title->shown, (std::vector<std::string>{"Shop", "Market"}));
  EXPECT_EQ(other->shown, (std::vector<std::string>{"Hello you"}));
  model->RebindAll();
  EXPECT_EQ(other->shown.size(), 2u);
  EXPECT_EQ(title->inits, (std::vector<bool>{true, false, false}));
}

// A member's name made for a model's table is raised like its text; one the table lacks is refused where it is made.
TEST_F(Binding, AMemberNameIsMadeOnlyForAMemberOfTheTable) {
  auto title = Probe("A", "Title");
  const MemberName name = MemberName::Init<ShopModel>("Title");
  EXPECT_EQ(name.Name(), "Title");
  EXPECT_EQ(MemberName::Init<SpecialShop>("Greeting").ToString(), "Greeting");  // from the base's table
  EXPECT_THROW(MemberName::Init<ShopModel>("title"), ArgumentError);
  EXPECT_EQ(std::string_view(MemberName::All), BindableBehaviour::All);
  model->title = "Market";
  model->RaisePropertyChanged(name);
  model->title = "Bazaar";
  model->RaisePropertyChanged(MemberName::All);
  EXPECT_EQ(title->shown, (std::vector<std::string>{"Shop", "Market", "Bazaar"}));
  // The binder speaks to its model only as a notifier.
  IBindersNotifier& notifier = *model;
  EXPECT_TRUE(notifier.ReadyForBind());
  notifier.DetachBinder(*title);
  model->RebindAll();
  EXPECT_EQ(title->shown.size(), 3u);
}

// Asked to bind, an object's binders bind again and its other components run their "Bind"; the broadcast reaches
// everything below that is active as well.
TEST_F(Binding, BindAndItsBroadcastReachTheObjectOrAlsoWhatIsBelow) {
  auto counter = root->AddComponent<BindCounter>();
  auto near = Probe("A", "Title");
  auto hidden = Probe("B", "Title");
  hidden->Object().SetActive(false);
  auto below = SceneObject::Create("Below", near->Object().Self())->AddComponent<BindCounter>();
  Binder::Bind(near->Object());
  EXPECT_EQ(near->shown.size(), 2u);
  EXPECT_EQ(below->binds, 0);
  Binder::Bind(*root);
  EXPECT_EQ(counter->binds, 1);
  EXPECT_EQ(near->shown.size(), 2u) << "the binder's own object only";
  Binder::BindBroadcast(*root);
  EXPECT_EQ(counter->binds, 2);
  EXPECT_EQ(below->binds, 1);
  EXPECT_EQ(near->shown.size(), 3u);
  EXPECT_EQ(hidden->shown.size(), 1u) << "an inactive object is passed over";
}

TEST_F(Binding, ABinderThatDetachesAnotherDuringARaiseLeavesNoOtherOneOut) {
  auto first = Probe("A", "Title");
  auto second = Probe("B", "Title");
  auto third = Probe("C", "Title");
  first->onBind = [&] { first->Object().SetActive(false); };   // detaches itself
  second->onBind = [&] { third->Object().SetActive(false); };  // detaches the next one
  auto fourth = Probe("D", "Title");
  for (auto* probe : {&first, &second, &third, &fourth}) (*probe)->shown.clear();
  model->RebindAll();
  EXPECT_EQ(first->shown.size(), 1u);
  EXPECT_EQ(second->shown.size(), 1u);
  EXPECT_TRUE(third->shown.empty());  // detached before its turn
  EXPECT_EQ(fourth->shown.size(), 1u);
  EXPECT_EQ(model->AttachedCount(), 2u);
  // Enabled again, a binder shows the current value at once.
  model->title = "Later";
  third->Object().SetActive(true);
  EXPECT_EQ(third->shown, (std::vector<std::string>{"Later"}));
}

TEST_F(Binding, AClonedPanelBindsToItsOwnModelOnly) {
  auto probe = Probe("A", "Title");
  auto copy = engine::SceneCloner::Clone(*root);
  auto copyModel = copy->GetComponent<ShopModel>();
  auto copyProbe = copy->GetComponentInChildren<TextProbe>();
  ASSERT_NE(copyModel, model);
  copyModel->title = "Copy";
  copyModel->RaisePropertyChanged("Title");
  EXPECT_EQ(probe->shown, (std::vector<std::string>{"Shop"}));
  EXPECT_EQ(copyProbe->shown.back(), "Copy");
  EXPECT_EQ(model->AttachedCount(), 1u);
  EXPECT_EQ(copyModel->AttachedCount(), 1u);
}

TEST_F(Binding, AnUnreadyModelAttachesWithoutBindingUntilItIsReady) {
  model->MakeBindUnready();
  auto probe = Probe("A", "Title");
  EXPECT_TRUE(probe->shown.empty());
  model->RaisePropertyChanged("Title");  // named raises still reach it
  model->MakeBindReadyAndRebindAll();
  EXPECT_EQ(probe->inits, (std::vector<bool>{false, false}));
}

TEST_F(Binding, MembersAreFoundByTheirTableWithParametersConvertedOnce) {
  struct Case {
    std::string member, parameter, shown;
  };
  for (const Case& c :
       std::vector<Case>{{"Greeting", "Ann", "Hello Ann"}, {"ToneName", "Gold", "Gold!"}, {"Owner", "", "Probe"}}) {
    auto probe = Probe("Probe", c.member, c.parameter);
    EXPECT_EQ(probe->shown, (std::vector<std::string>{c.shown})) << c.member;
  }
  // The most derived class that declares the name wins.
  auto special = SceneObject::Create("Special")->AddComponent<SpecialShop>();
  auto object = SceneObject::Create("Probe", special->ObjectHandle());
  object->SetActive(false);
  auto probe = object->AddComponent<TextProbe>();
  probe->member = "Title";
  object->SetActive(true);
  EXPECT_EQ(probe->shown, (std::vector<std::string>{"Special"}));
}

// An explicit source is looked up like the binder's own settings: an integer parameter is read once from its text
// (blanks and a sign allowed); a text that is no number leaves the method out, and the failure names that source.
TEST_F(Binding, AnExplicitSourceReadsItsOwnTargetAndParameter) {
  auto other = SceneObject::Create("Other")->AddComponent<ShopModel>();
  struct Case {
    std::string parameter;
    std::optional<int32_t> read;
  };
  log.ExpectErrors(2);
  for (const Case& c : std::vector<Case>{{"21", 42}, {" -4 ", -8}, {"abc", std::nullopt}, {"", std::nullopt}}) {
    auto object = SceneObject::Create("Numbers", root);
    object->SetActive(false);
    auto probe = object->AddComponent<NumberProbe>();
    probe->member = "Title";  // its own settings are not read
    probe->source = {other, "Doubled", c.parameter};
    object->SetActive(true);
    ASSERT_EQ(static_cast<bool>(probe->get), c.read.has_value()) << c.parameter;
    if (c.read) EXPECT_EQ(std::any_cast<int32_t>(probe->get()), *c.read) << c.parameter;
  }
  for (const std::string& error : log.Errors())
    EXPECT_NE(error.find("Other->ShopModel.Doubled has no getter"), std::string::npos) << error;
}

TEST_F(Binding, AMissingOrMistypedMemberIsLoggedOnceAndEveryBindFailsQuietlyForTheModel) {
  log.ExpectErrors(8);
  Probe("Unknown", "Nothing");           // no member: init fail, then the failing bind
  Probe("Mistyped", "Count");            // an int32 is no string: the cast, the init fail, the bind
  Probe("BadEnum", "ToneName", "Blue");  // an enum text that does not parse ends the lookup
}

TEST_F(Binding, TemplateBindingsFollowTheirModel) {
  engine::TemplateLibrary library("/nonexistent");
  library.AddSource("Card", R"(<SceneObject model="ShopModel"><TextLabel id="title" text="{Title}"/>
                                <TextLabel id="greeting" text="{Greeting:Bo}" active="{Visible}"/></SceneObject>)");
  log.ExpectErrors(0);
  EXPECT_THROW(library.Load("Card"), engine::SourceError);  // Visible is no member of the model
  library.AddSource("Card2", R"(<SceneObject model="ShopModel"><TextLabel id="title" text="{Title}"/>
                                <TextLabel text="{Greeting:Bo}"/></SceneObject>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Card2"));
  auto card = instance.root->GetComponent<ShopModel>();
  auto labels = instance.root->GetComponentsInChildren<TextLabel>();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text, "Shop");
  EXPECT_EQ(labels[1]->text, "Hello Bo");
  card->title = "Forge";
  card->RaisePropertyChanged("Title");
  EXPECT_EQ(labels[0]->text, "Forge");
}

TEST_F(Binding, AnObjectThatABindingHidesIsShownAgainByTheSameBinding) {
  engine::TemplateLibrary library("/nonexistent");
  library.AddSource("Card",
                    R"(<SceneObject model="ShopModel"><TextLabel text="{Title}" active="{Open}"/></SceneObject>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Card"));
  auto card = instance.root->GetComponent<ShopModel>();
  auto label = instance.root->GetComponentInChildren<TextLabel>(engine::Inactive::Include);
  for (const bool open : {false, true, false, true}) {
    card->open = open;
    card->RaisePropertyChanged("Open");
    EXPECT_EQ(label->Object().ActiveSelf(), open);
  }
  label->Object().Destroy();
  card->RaisePropertyChanged("*");  // the destroyed label's binder is gone
}

TEST_F(Binding, AKeyedWidgetShowsWhatScreenCodeSetOnlyForItsKeys) {
  engine::TemplateLibrary library("/nonexistent");
  library.AddSource("Line", R"(<SceneObject model="GenericBindableWidget"><TextLabel text="{GetString:Name}"/>
                                <TextLabel text="{GetString:Desc}"/></SceneObject>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Line"));
  auto widget = instance.root->GetComponent<GenericBindableWidget>();
  auto labels = instance.root->GetComponentsInChildren<TextLabel>();
  widget->keys = {"Name", "Desc"};
  widget->SetValue("Name", std::string("Farm"));
  EXPECT_THROW(widget->SetValue("Level", 3), ArgumentError);
  widget->MakeBindReadyAndRebindAll();
  EXPECT_EQ(labels[0]->text, "Farm");
  EXPECT_EQ(labels[1]->text, "");  // never set: empty
  EXPECT_FALSE(widget->GetBoolean("Desc"));
  widget->SetValue("Desc", 7);
  EXPECT_THROW(widget->GetString("Desc"), InvalidCastError);
}

}  // namespace
}  // namespace orbisk::ui_test
