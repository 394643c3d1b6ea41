/*
 * Turns small XML templates into live scene objects and checks what holds at each moment: values
 * and references are set before OnCreated runs, bindings reach the binder while the object is
 * still inactive, and a failure leaves no half-made tree behind. The component types record what
 * they held in OnCreated, so the tests can look back at that order afterwards. The Card template
 * feeds the instantiator, the cloner and, through the Pools fixture, the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/templates/template_pool_factory.h"
#include "support/log_capture.h"

namespace orbisk::engine::instance_test {

// Records what it held when the engine first called it, to show that templates set values before callbacks.
struct CardLabel : Component {
  static void Describe(Members<CardLabel>& members) { members.Property("text", &CardLabel::text); }
  void OnCreated() override { textWhenCreated = text; }
  std::string text;
  std::string textWhenCreated = "(not created)";
};

// Has three uses of a reference: a component on another object, an object itself, and one that the
// Card template leaves unset and a test points outside the tree.
struct CardPanel : Component {
  static void Describe(Members<CardPanel>& members) {
    members.Field("title", &CardPanel::title).Field("icon", &CardPanel::icon).Field("outside", &CardPanel::outside);
  }
  // Reads through the handle, so it gives the title's text only if the reference was resolved and
  // the label's own text set by then; an unset handle gives (none).
  void OnCreated() override { titleWhenCreated = title ? title->text : "(none)"; }
  Handle<CardLabel> title;
  Handle<SceneObject> icon;
  Handle<SceneObject> outside;
  std::string titleWhenCreated;
};

// Holds a list of labels and a list of objects, as a template names them.
struct CardRow : Component {
  static void Describe(Members<CardRow>& members) {
    members.Field("labels", &CardRow::labels).Field("objects", &CardRow::objects);
  }
  std::vector<Handle<CardLabel>> labels;
  std::vector<Handle<SceneObject>> objects;
};

struct CardModel : Component {
  static void Describe(Members<CardModel>& members) { members.Property("Title", &CardModel::title); }
  std::string title;
};

// A component that registered no factory: it cannot be cloned.
struct Unregistered : Component {};

}  // namespace orbisk::engine::instance_test

ORBISK_REGISTER_COMPONENT(orbisk::engine::instance_test::CardLabel)
ORBISK_REGISTER_COMPONENT(orbisk::engine::instance_test::CardPanel)
ORBISK_REGISTER_COMPONENT(orbisk::engine::instance_test::CardModel)
ORBISK_REGISTER_COMPONENT(orbisk::engine::instance_test::CardRow)

namespace orbisk::engine::instance_test {
namespace {

// Gives four objects in document order: 0 the panel, 1 caption, 2 picture, 3 the last label. That
// label has neither id nor name, so its object is named after its element, and its {Title} is read
// from the CardModel on the root.
constexpr const char* kCard = R"(<CardPanel model="CardModel" title="#caption" icon="#picture">
  <CardLabel id="caption" text="Hello" name="Caption"/>
  <SceneObject id="picture" active="false"/>
  <CardLabel text="{Title}"/>
</CardPanel>)";

class Recorder final : public ITemplateBinder {
 public:
  void Bind(const TemplateBinding& binding) override {
    // Writes a fixed value through the binding, so a test can tell a bound member from one the
    // template set.
    binding.SetValue(std::string("bound"));
    seen.push_back(binding.boundMember + " on " + binding.object->Path() +
                   (binding.object->ActiveInHierarchy() ? "" : " (inactive)"));
    model = binding.model;
  }
  std::vector<std::string> seen;
  Handle<Component> model;
};

class Instances : public ::testing::Test {
 protected:
  // The folder does not exist, so the templates come from AddSource alone.
  Instances() : library("/nonexistent") { library.AddSource("Card", kCard); }

  LogCapture log;
  Stage stage{{}};
  TemplateLibrary library;
};

TEST_F(Instances, ATemplateBecomesObjectsWhoseSettingsPrecedeTheirCallbacks) {
  Recorder binder;
  // The binder is set on the class, not on an instance, and here points to a local, so it is reset
  // to nullptr before that local goes away.
  TemplateInstantiator::SetBinder(&binder);
  auto parent = SceneObject::Create("Canvas");
  TemplateInstance instance = TemplateInstantiator::Instantiate(*library.Load("Card"), parent);
  TemplateInstantiator::SetBinder(nullptr);

  ASSERT_EQ(instance.objects.size(), 4u);
  EXPECT_EQ(instance.root->Path(), "Canvas/CardPanel");
  EXPECT_TRUE(instance.root->ActiveInHierarchy());
  EXPECT_EQ(instance.objects[1]->Name(), "Caption");  // the template's name beats the id
  EXPECT_EQ(instance.objects[2]->Name(), "picture");
  EXPECT_FALSE(instance.objects[2]->ActiveSelf());

  auto panel = instance.root->GetComponent<CardPanel>();
  auto caption = instance.objects[1]->GetComponent<CardLabel>();
  EXPECT_TRUE(panel->title == caption);
  EXPECT_TRUE(panel->icon == instance.objects[2]);
  // The panel's OnCreated could read Hello through title, so references and the texts they lead to
  // are in place before the callbacks start.
  EXPECT_EQ(panel->titleWhenCreated, "Hello");
  EXPECT_EQ(caption->textWhenCreated, "Hello");

  EXPECT_EQ(binder.seen, std::vector<std::string>{"Title on Canvas/CardPanel/CardLabel (inactive)"});
  EXPECT_TRUE(binder.model == instance.root->GetComponent<CardModel>());
  EXPECT_EQ(instance.objects[3]->GetComponent<CardLabel>()->text, "bound");
}

// A root made first holds its own plain settings alone, with no callback run and nothing bound; the rest makes what a
// whole instance is. An error in the rest leaves the root as it was.
TEST_F(Instances, ARootMadeFirstWaitsForTheRestToBecomeTheWhole) {
  library.AddSource("Row", R"(<CardRow model="CardModel" name="Row" labels="#a #b">
  <CardLabel id="a" text="{Title}"/>
  <CardLabel id="b" text="Plain"/>
</CardRow>)");
  Recorder binder;
  TemplateInstantiator::SetBinder(&binder);
  auto parent = SceneObject::Create("Canvas");
  TemplateRest rest = TemplateInstantiator::InstantiateRoot(library.Load("Row"), parent);
  auto row = rest.root->GetComponent<CardRow>();
  ASSERT_TRUE(row);
  EXPECT_EQ(rest.root->Path(), "Canvas/Row");
  EXPECT_FALSE(rest.root->ActiveSelf());
  EXPECT_EQ(rest.root->ChildCount(), 0u);
  // The ids a and b name children that do not exist yet, so the list stays empty until
  // InstantiateRest makes them.
  EXPECT_TRUE(row->labels.empty());
  EXPECT_TRUE(binder.seen.empty());

  TemplateInstance instance = TemplateInstantiator::InstantiateRest(rest);
  TemplateInstantiator::SetBinder(nullptr);
  ASSERT_EQ(instance.objects.size(), 3u);
  EXPECT_TRUE(instance.root == rest.root);
  EXPECT_TRUE(rest.root->ActiveInHierarchy());
  ASSERT_EQ(row->labels.size(), 2u);
  EXPECT_EQ(row->labels[1]->textWhenCreated, "Plain");
  EXPECT_EQ(binder.seen, std::vector<std::string>{"Title on Canvas/Row/a (inactive)"});
  EXPECT_TRUE(binder.model == rest.root->GetComponent<CardModel>());
  EXPECT_EQ(row->labels[0]->text, "bound");

  library.AddSource("Wrong",
                    "<CardPanel name=\"Kept\"\n  title=\"#plain\">\n  <SceneObject id=\"plain\"/>\n</CardPanel>");
  // Loading and making the root both succeed; that #plain lacks a CardLabel comes out only when
  // InstantiateRest resolves title.
  TemplateRest wrong = TemplateInstantiator::InstantiateRoot(library.Load("Wrong"), parent);
  try {
    TemplateInstantiator::InstantiateRest(wrong);
    FAIL();
  } catch (const SourceError& e) {
    EXPECT_EQ(e.Message(), "Wrong.xml:2: #plain has no CardLabel");
  }
  // A step lets destruction that waits for the stage take effect before the children are counted.
  stage.Step(0.1);
  ASSERT_TRUE(wrong.root);
  EXPECT_EQ(wrong.root->Name(), "Kept");
  EXPECT_EQ(wrong.root->ChildCount(), 0u);
}

TEST_F(Instances, AReferenceToAnObjectWithoutTheComponentFailsAndLeavesNothing) {
  library.AddSource("Wrong", "<CardPanel\n  title=\"#plain\">\n  <SceneObject id=\"plain\"/>\n</CardPanel>");
  auto parent = SceneObject::Create("Canvas");
  try {
    TemplateInstantiator::Instantiate(*library.Load("Wrong"), parent);
    FAIL();
  } catch (const SourceError& e) {
    EXPECT_EQ(e.Message(), "Wrong.xml:2: #plain has no CardLabel");
  }
  stage.Step(0.1);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(Instances, ADescriptionWithAnOrphanNodeFailsAndLeavesNothing) {
  // Written by hand, because the library accepts exactly one root element and would not produce
  // this. Stray is in the node list, but the first node does not name it as a child.
  TemplateDescription description{"Orphan", {{.element = "SceneObject"}, {.element = "Stray"}}, {}};
  auto parent = SceneObject::Create("Canvas");
  EXPECT_THROW(TemplateInstantiator::Instantiate(description, parent), InvalidOperationError);
  stage.Step(0.1);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(Instances, ACloneRemapsReferencesInsideItAndKeepsThoseOutside) {
  auto outside = SceneObject::Create("Elsewhere");
  TemplateInstance instance = TemplateInstantiator::Instantiate(*library.Load("Card"));
  // Points at an object outside the tree to be cloned, so the clone has no copy to map it to and
  // must keep the same handle.
  instance.root->GetComponent<CardPanel>()->outside = outside;
  instance.root->Transform().SetAnchoredPosition({12, 34});
  // Changed on the live label after its creation; the clone must copy this text and not the
  // template's Hello.
  instance.objects[1]->GetComponent<CardLabel>()->text = "Changed";

  auto parent = SceneObject::CreateRect("Parent");
  auto copy = SceneCloner::Clone(*instance.root, parent);
  ASSERT_EQ(copy->ChildCount(), 3u);
  EXPECT_EQ(copy->Child(0)->Name(), "Caption");
  EXPECT_FALSE(copy->Child(1)->ActiveSelf());
  EXPECT_EQ(copy->Transform().AnchoredPosition().x, 12);
  auto panel = copy->GetComponent<CardPanel>();
  auto caption = copy->Child(0)->GetComponent<CardLabel>();
  EXPECT_TRUE(panel->title == caption);
  EXPECT_FALSE(panel->title == instance.objects[1]->GetComponent<CardLabel>());
  EXPECT_TRUE(panel->icon == copy->Child(1));
  EXPECT_TRUE(panel->outside == outside);
  EXPECT_EQ(panel->titleWhenCreated, "Changed");  // remapped before its callbacks ran

  // One component the cloner cannot make, here on a child, fails the whole clone; the count of 1
  // below is the earlier copy alone.
  instance.objects[1]->AddComponent<Unregistered>();
  EXPECT_THROW(SceneCloner::Clone(*instance.root, parent), NotSupportedError);
  stage.Step(0.1);
  EXPECT_EQ(parent->ChildCount(), 1u);
}

TEST_F(Instances, AListOfHandlesTakesEveryNameInOrderAndAnIncludersNamesReplaceTheTemplates) {
  // The names are in the opposite order to the elements, so labels[0] being B shows that the
  // attribute sets the order.
  library.AddSource("Row", R"(<CardRow labels="#b #a" objects="#a">
  <CardLabel id="a" text="A"/>
  <CardLabel id="b" text="B"/>
</CardRow>)");
  // The id c belongs to Outer, and the list on Use takes the place of #b #a instead of being added
  // to it, which leaves one label.
  library.AddSource("Outer", R"(<SceneObject>
  <Use template="Row" labels="#c"/>
  <CardLabel id="c" text="C"/>
</SceneObject>)");
  TemplateInstance row = TemplateInstantiator::Instantiate(*library.Load("Row"));
  auto list = row.root->GetComponent<CardRow>();
  ASSERT_EQ(list->labels.size(), 2u);
  EXPECT_EQ(list->labels[0]->text, "B");
  EXPECT_EQ(list->labels[1]->text, "A");
  ASSERT_EQ(list->objects.size(), 1u);
  EXPECT_TRUE(list->objects[0] == row.objects[1]);

  // A clone's lists point at the clone's own objects.
  auto copy = SceneCloner::Clone(*row.root, SceneObject::Create("Parent"))->GetComponent<CardRow>();
  ASSERT_EQ(copy->labels.size(), 2u);
  EXPECT_TRUE(copy->labels[0] == copy->Object().Child(1)->GetComponent<CardLabel>());
  EXPECT_FALSE(copy->labels[0] == list->labels[0]);

  TemplateInstance outer = TemplateInstantiator::Instantiate(*library.Load("Outer"));
  auto replaced = outer.root->Child(0)->GetComponent<CardRow>();
  ASSERT_EQ(replaced->labels.size(), 1u);
  EXPECT_EQ(replaced->labels[0]->text, "C");

  // title is a single handle, so two names are refused already at loading.
  library.AddSource("Two", R"(<CardPanel title="#a #a"><CardLabel id="a"/></CardPanel>)");
  EXPECT_THROW(library.Load("Two"), SourceError);
}

TEST_F(Instances, TheStageFindsItsBuiltInTemplatesInTheLibrary) {
  TemplateInstantiator::ServeBuiltIns(stage, library);
  auto made = stage.InstantiateBuiltIn("Card");
  ASSERT_FALSE(made.IsEmpty());
  EXPECT_TRUE(made->GetComponent<CardPanel>());
  EXPECT_TRUE(stage.InstantiateBuiltIn("Nothing").IsEmpty());
  library.AddSource("Broken", "<CardPanel");
  EXPECT_TRUE(stage.InstantiateBuiltIn("Broken").IsEmpty());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Broken.xml:1: malformed XML"), std::string::npos);
  log.ExpectErrors(1);
}

class Pools : public Instances {
 protected:
  // The base class has already added Card, so the library can load it here. pattern is declared
  // before pool because pool is built from it.
  Pools()
      : pattern(TemplateInstantiator::Instantiate(*library.Load("Card")).root->GetComponent<CardPanel>()),
        pool(pattern) {}

  Handle<CardPanel> pattern;
  TemplatePoolFactory<CardPanel> pool;
};

TEST_F(Pools, ReleasedObjectsComeBackInTheOrderTheyWereFirstHandedOut) {
  auto a = pool.Instantiate();
  EXPECT_FALSE(a == pattern);
  EXPECT_EQ(pool.Instances(), 1u);
  auto b = pool.Instantiate();
  auto c = pool.Instantiate();
  pool.ReleaseAll();
  EXPECT_EQ(pool.Instances(), 0u);
  EXPECT_FALSE(a->Object().ActiveSelf() || b->Object().ActiveSelf() || c->Object().ActiveSelf());
  EXPECT_TRUE(pool.IsReleased(b));
  EXPECT_TRUE(pool.Instantiate() == a);
  EXPECT_TRUE(pool.Instantiate() == b);
  EXPECT_TRUE(pool.Instantiate() == c);
  EXPECT_TRUE(pool.IsInstantiated(c));

  // A released object handed out under a parent keeps its local placement there.
  pool.Release(b);
  b->Transform().SetAnchoredPosition({5, 6});
  auto parent = SceneObject::CreateRect("Parent");
  // b is the only released object, so it is the one reused; the next call finds none and makes a
  // new clone.
  auto again = pool.Instantiate(parent);
  EXPECT_TRUE(again == b);
  EXPECT_TRUE(b->Object().Parent() == parent);
  EXPECT_EQ(b->Transform().AnchoredPosition().y, 6);
  EXPECT_FALSE(b->Object().ActiveSelf());  // left as it was
  auto fresh = pool.Instantiate(parent);
  EXPECT_TRUE(fresh->Object().Parent() == parent);
  // Handed out are a, c, b and fresh.
  EXPECT_EQ(pool.Instances(), 4u);
}

TEST_F(Pools, BadReleasesThrowAndLeaveThePoolAsItWas) {
  auto a = pool.Instantiate();
  pool.Release(a);
  try {
    pool.Release(a);
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_NE(e.Message().find("already contains"), std::string::npos);
  }
  // Built on the same pattern, so its clones look alike; the pool must know its own objects and
  // not go by type.
  TemplatePoolFactory<CardPanel> other(pattern);
  auto stranger = other.Instantiate();
  try {
    pool.Release(stranger);
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_TRUE(e.Message().ends_with(", value in pool: False")) << e.Message();
  }
  auto doomed = pool.Instantiate();
  doomed->Object().Destroy();
  try {
    pool.Release(doomed);
    FAIL();
  } catch (const NullReferenceError& e) {
    EXPECT_TRUE(e.Message().starts_with("value can't bee null:CardPanel (CardPanel)")) << e.Message();
  }
  // a went out (1), came back (0) and went out again as doomed (1). The failed releases changed
  // nothing, and even the destroyed object stays counted.
  EXPECT_EQ(pool.Instances(), 1u);
  EXPECT_TRUE(pool.IsInstantiated(doomed));
}

TEST_F(Pools, CollectDestroysReleasedObjectsAndDisposeDestroysAll) {
  auto live = pool.Instantiate();
  auto goneElsewhere = pool.Instantiate();
  auto released = pool.Instantiate();
  pool.Release(goneElsewhere);
  pool.Release(released);
  // One released object is destroyed without the pool being told, so Collect meets a dead handle
  // and a live one in the same pass.
  goneElsewhere->Object().Destroy();
  stage.Step(0.1);
  pool.Collect();
  stage.Step(0.1);
  EXPECT_TRUE(released.IsEmpty());
  EXPECT_FALSE(live.IsEmpty());
  EXPECT_FALSE(pool.IsReleased(released));

  // A released object destroyed elsewhere is passed over rather than handed out.
  auto spare = pool.Instantiate();
  pool.Release(spare);
  spare->Object().Destroy();
  // spare is the only released object and is gone, so a new clone has to be made.
  auto next = pool.Instantiate();
  EXPECT_FALSE(next == spare);

  // live was handed out at the start and next after Collect; Dispose destroys both, and the pool
  // hands out nothing afterwards.
  pool.Dispose();
  stage.Step(0.1);
  EXPECT_EQ(pool.Instances(), 0u);
  EXPECT_TRUE(live.IsEmpty());
  EXPECT_TRUE(next.IsEmpty());
  EXPECT_THROW(pool.Instantiate(), ObjectDisposedError);
}

}  // namespace
}  // namespace orbisk::engine::instance_test
