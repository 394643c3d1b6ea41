/*
 * Loads XML templates through TemplateLibrary and checks the flat node list it makes of them, in
 * which children, reference targets and models are indexes into nodes. Small component types are
 * registered first, which gives the XML the class and member names it uses. Most sources are put
 * in by AddSource before Load resolves classes, includes, ids and bindings; one test reads a real
 * folder. Mistakes come out of Load as a SourceError with the file and line where they stand.
 */
#include "engine/templates/template_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/members/action_name.h"
#include "engine/members/members.h"
#include "engine/templates/component_members.h"

namespace orbisk::engine::templates_test {

// Registered for its members only, not as a component, so the library knows the class by name but
// refuses to add it to an object.
struct Plain {
  static void Describe(Members<Plain>&) {}
};

struct Popup : Component {
  static void Describe(Members<Popup>& members) { members.Property("titleText", &Popup::titleText); }
  std::string titleText;
};

// spacer is a registered field of type int, so a #id reference to it fails: an int cannot hold a
// scene object.
struct Column : Component {
  static void Describe(Members<Column>& members) {
    members.Property("gap", &Column::gap).Field("spacer", &Column::spacer);
  }
  int gap = 0;
  int spacer = 0;
};

struct Caption : Component {
  static void Describe(Members<Caption>& members) {
    // Length is a method without a setter: a binding may read it from a model, but giving it a
    // value or a binding of its own is an error.
    members.Property("term", &Caption::term).Property("Length", &Caption::Length);
  }
  int Length() const { return 0; }
  std::string term;
};

struct Knob : Component {
  static void Describe(Members<Knob>& members) {
    members.Field("label", &Knob::label)
        .Property("price", &Knob::price)
        .Property("tone", &Knob::tone)
        .Property("click", &Knob::click);
  }
  Handle<Caption> label;
  ActionName click;
  int price = 0;
  std::string tone;
};

// Serves as the model in these tests. Templates use the registered names, so {TimeCost} refers to
// timeCost, and {GetString:Price} names a method together with its parameter.
struct DestroyContent : Component {
  static void Describe(Members<DestroyContent>& members) {
    members.Field("fragments", &DestroyContent::fragments)
        .Property("TimeCost", &DestroyContent::timeCost)
        .Property("ShowFragments", &DestroyContent::showFragments)
        .Action("DestroyInTime", &DestroyContent::DestroyInTime)
        .Action("GetString", &DestroyContent::GetString);
  }
  void DestroyInTime() {}
  std::string GetString(const std::string& key) const { return key; }
  Handle<SceneObject> fragments;
  int timeCost = 0;
  bool showFragments = false;
};

}  // namespace orbisk::engine::templates_test

ORBISK_REGISTER_MEMBERS(orbisk::engine::templates_test::Plain)
ORBISK_REGISTER_COMPONENT(orbisk::engine::templates_test::Popup)
ORBISK_REGISTER_COMPONENT(orbisk::engine::templates_test::Column)
ORBISK_REGISTER_COMPONENT(orbisk::engine::templates_test::Caption)
ORBISK_REGISTER_COMPONENT(orbisk::engine::templates_test::Knob)
ORBISK_REGISTER_COMPONENT(orbisk::engine::templates_test::DestroyContent)

namespace orbisk::engine::templates_test {
namespace {

// A button widget with an inner id of its own, used twice below.
constexpr const char* kPriceButton = R"(<Knob tone="gray" label="#caption">
  <Caption id="caption" term="Price"/>
</Knob>)";

// fragments is no member of Popup; it reaches the DestroyContent that model puts on the same
// object. PriceButton is no class either: the element is found as the template
// Widgets/PriceButton.
constexpr const char* kDestroy = R"(<Popup model="DestroyContent" titleText="Destroy_Title"
       fragments="#cards">
  <Column gap="16">
    <Caption term="Question" active="false"/>
    <Use id="cards" template="Widgets/ItemCard" active="{ShowFragments}">
      <Caption term="Extra"/>
    </Use>
    <PriceButton tone="gold" price="{TimeCost}" click="DestroyInTime"/>
    <PriceButton price="{GetString:Price}"/>
  </Column>
</Popup>)";

class Templates : public ::testing::Test {
 protected:
  Templates() : library("/nonexistent") {
    library.AddSource("Widgets/PriceButton", kPriceButton);
    library.AddSource("Widgets/ItemCard", R"(<Column gap="8"><Caption term="Card"/></Column>)");
  }

  // Returns the first value set by the attribute, as a reference into the node, so the description
  // must outlive it. A missing attribute throws, which fails the test instead of passing on a
  // default.
  const TemplateValue& ValueOf(const TemplateNode& node, std::string_view attribute) {
    for (const auto& value : node.values) {
      if (value.attribute == attribute) return value;
    }
    throw KeyNotFoundError(std::string(attribute));
  }

  TemplateLibrary library;
};

TEST_F(Templates, ADescriptionResolvesClassesIncludesReferencesAndBindings) {
  library.AddSource("Popups/Destroy", kDestroy);
  auto description = library.Load("Popups/Destroy");
  const auto& nodes = description->nodes;
  // Popup, Column, Caption, ItemCard's Column with its Caption and the includer's, two PriceButtons with a Caption
  // each.
  ASSERT_EQ(nodes.size(), 10u);
  const TemplateNode& root = description->Root();
  ASSERT_EQ(root.components.size(), 2u);
  EXPECT_EQ(root.components[1].info, &ClassOf<DestroyContent>());
  EXPECT_TRUE(root.components[1].isModel);

  const TemplateValue& fragments = ValueOf(root, "fragments");
  EXPECT_EQ(fragments.kind, TemplateValue::Kind::Reference);
  EXPECT_EQ(fragments.component, 1u);
  EXPECT_EQ(fragments.where, (SourcePosition{"Popups/Destroy.xml", 2}));
  const TemplateNode& card = nodes[fragments.targets.at(0)];
  EXPECT_EQ(card.id, "cards");
  EXPECT_EQ(card.element, "Column");
  EXPECT_EQ(card.where.file, "Widgets/ItemCard.xml");
  ASSERT_EQ(card.children.size(), 2u);
  EXPECT_EQ(nodes[card.children[1]].where, (SourcePosition{"Popups/Destroy.xml", 6}));

  // The including element's attributes land on the included root, in the including file's model.
  const TemplateValue& shown = ValueOf(card, "active");
  EXPECT_EQ(shown.kind, TemplateValue::Kind::Binding);
  // active belongs to the object and not to one of its components, hence no component index.
  EXPECT_EQ(shown.component, std::nullopt);
  EXPECT_EQ(shown.boundMember, "ShowFragments");
  EXPECT_EQ(shown.modelNode, 0u);
  EXPECT_EQ(std::any_cast<int>(ValueOf(card, "gap").value), 8);

  const TemplateNode& column = nodes[root.children.at(0)];
  EXPECT_EQ(std::any_cast<int>(ValueOf(column, "gap").value), 16);
  EXPECT_FALSE(std::any_cast<bool>(ValueOf(nodes[column.children.at(0)], "active").value));

  // Each inclusion has its own ids; the includer's value replaces the template's own.
  const TemplateNode& gold = nodes[column.children.at(2)];
  const TemplateNode& plain = nodes[column.children.at(3)];
  EXPECT_EQ(std::any_cast<std::string>(ValueOf(gold, "tone").value), "gold");
  EXPECT_EQ(std::any_cast<std::string>(ValueOf(plain, "tone").value), "gray");
  // Both buttons come from one template with the id caption, yet each label leads to the Caption
  // under its own button.
  EXPECT_EQ(ValueOf(gold, "label").targets.at(0), gold.children.at(0));
  EXPECT_EQ(ValueOf(plain, "label").targets.at(0), plain.children.at(0));
  // The action name is stored as a plain value, not as a binding, though the model must have such
  // an action.
  EXPECT_EQ(std::any_cast<ActionName>(ValueOf(gold, "click").value), ActionName{"DestroyInTime"});
  EXPECT_EQ(ValueOf(plain, "price").boundMember, "GetString");
  EXPECT_EQ(ValueOf(plain, "price").parameter, "Price");
  EXPECT_EQ(description->files,
            (std::vector<std::string>{"Popups/Destroy.xml", "Widgets/ItemCard.xml", "Widgets/PriceButton.xml"}));
}

// A model that lacks a member (a scroll view's) leaves it to the nearest model above that has it; one that has it wins.
TEST_F(Templates, AMemberIsReadFromTheNearestModelThatHasIt) {
  // Caption is the nearer model and has Length but neither TimeCost nor DestroyInTime, so those
  // two go up to the Popup's model at node 0.
  library.AddSource("Tabs/Scrolled", R"(<Popup model="DestroyContent">
  <Column model="Caption">
    <PriceButton price="{TimeCost}" click="DestroyInTime"/>
    <Caption term="{Length}"/>
  </Column>
</Popup>)");
  auto description = library.Load("Tabs/Scrolled");
  const auto& nodes = description->nodes;
  const TemplateNode& scrolled = nodes[description->Root().children.at(0)];
  const TemplateNode& button = nodes[scrolled.children.at(0)];
  EXPECT_EQ(ValueOf(button, "price").modelNode, 0u);
  EXPECT_EQ(ValueOf(button, "click").modelNode, 0u);
  EXPECT_EQ(ValueOf(nodes[scrolled.children.at(1)], "term").modelNode, description->Root().children.at(0));
}

// `with` puts more components on an element's own object, also on an included root, and the element's other
// attributes reach their members wherever `with` stands among them.
TEST_F(Templates, WithPutsMoreComponentsOnTheElementsOwnObject) {
  // Knob has no term, so Hint goes to the added Caption, which is component 1. The button's own
  // template already sets label, and #mark replaces that.
  library.AddSource("Hud/Bar", R"(<Column gap="4">
  <PriceButton price="3" term="Hint" with="Caption" label="#mark">
    <Caption id="mark" term="Mark"/>
  </PriceButton>
  <Popup titleText="T" with="Caption Column" term="Own" gap="2"/>
</Column>)");
  auto description = library.Load("Hud/Bar");
  const auto& nodes = description->nodes;
  const TemplateNode& button = nodes[description->Root().children.at(0)];
  ASSERT_EQ(button.components.size(), 2u);
  EXPECT_EQ(button.components[0].info, &ClassOf<Knob>());
  EXPECT_EQ(button.components[1].info, &ClassOf<Caption>());
  EXPECT_FALSE(button.components[1].isModel);
  EXPECT_EQ(ValueOf(button, "term").component, 1u);
  EXPECT_EQ(std::any_cast<std::string>(ValueOf(button, "term").value), "Hint");
  EXPECT_EQ(ValueOf(button, "label").targets.at(0), button.children.back()) << "the includer's reference wins";
  const TemplateNode& popup = nodes[description->Root().children.at(1)];
  ASSERT_EQ(popup.components.size(), 3u);
  EXPECT_EQ(ValueOf(popup, "term").component, 1u);
  // Components follow the order of the with list: Popup 0, Caption 1 and Column 2, which is the
  // one with a gap.
  EXPECT_EQ(ValueOf(popup, "gap").component, 2u);
}

TEST_F(Templates, EveryMistakeNamesItsFileAndLine) {
  struct Case {
    const char* xml;
    int line;
    std::string message;
    std::string file = "Bad.xml";
  };
  const Case cases[] = {
      {"<Popup>\n  <Column>\n</Popup>", 3, "malformed XML: Start-end tags mismatch"},
      {"<Popup/>\n<Popup/>", 2, "a template has exactly one root element, not 2"},
      {"<Popup>\n  <Nope/>\n</Popup>", 2, "unknown class 'Nope'"},
      {"<Popup model=\"Nope\"/>", 1, "unknown class 'Nope'"},
      {"<Popup>\n  <Plain/>\n</Popup>", 2, "Plain is not a component a template can add"},
      {"<Popup\n  with=\"Plain\"/>", 2, "Plain is not a component a template can add"},
      {"<Popup with=\"Caption Nope\"/>", 1, "unknown class 'Nope'"},
      {"<Column spacer=\"#a\"><Caption id=\"a\"/></Column>", 1,
       "the field 'spacer' cannot hold a reference to a scene object"},
      {"<Popup\n  titleText=\"a\"\n  title=\"b\"/>", 3, "'title' is no field or property of Popup"},
      {"<Column gap=\"wide\"/>", 1, "'wide' is not a int32 for 'gap'"},
      {"<Caption Length=\"3\"/>", 1, "the property 'Length' cannot be set"},
      {"<Popup model=\"DestroyContent\">\n<Caption Length=\"{TimeCost}\"/></Popup>", 2,
       "the property 'Length' cannot be set"},
      {"<Popup model=\"DestroyContent\" fragments=\"cards\"/>", 1, "the field 'fragments' takes a reference: #id"},
      {"<Popup model=\"DestroyContent\"\n fragments=\"#nope\"/>", 2, "unknown id 'nope'"},
      {"<Popup>\n<Caption id=\"a\"/>\n<Caption id=\"a\"/></Popup>", 3, "the id 'a' is used twice"},
      {"<Popup model=\"DestroyContent\">\n<Caption term=\"{TimeCots}\"/></Popup>", 2,
       "DestroyContent has no member 'TimeCots'"},
      {"<Popup model=\"DestroyContent\" fragments=\"{TimeCost}\"/>", 1,
       "the field 'fragments' takes a reference, not a binding"},
      {"<Caption term=\"{TimeCost}\"/>", 1, "the binding '{TimeCost}' has no model above it"},
      {"<Popup model=\"DestroyContent\">\n<PriceButton\n click=\"DestryImmediate\"/></Popup>", 3,
       "DestroyContent has no action 'DestryImmediate'"},
      {"<Caption term=\"{TimeCost\"/>", 1, "the binding '{TimeCost' has no closing }"},
      {"<Popup>\n  hello\n</Popup>", 2, "text inside <Popup> is not allowed; values go in attributes"},
      {"<Popup>\n<Use/></Popup>", 2, "<Use> needs a template attribute"},
      {"<Popup>\n<Use template=\"Widgets/Gone\"/></Popup>", 2, "unknown template 'Widgets/Gone'"},
      {"<Popup>\n<Use template=\"../../etc/passwd\"/></Popup>", 2,
       "'../../etc/passwd' is not a template name inside the template folder"},
      {"<Popup>\n<Use template=\"Widgets/Broken\"/></Popup>", 2, "'size' is no field or property of Column",
       "Widgets/Broken.xml"},
      {"<Popup model=\"DestroyContent\">\n<Use template=\"Widgets/ItemCard\"\n model=\"DestroyContent\"/></Popup>", 3,
       "an included template brings its own model"},
  };
  library.AddSource("Widgets/Broken", "<Column\n size=\"3\"/>");
  for (const Case& c : cases) {
    // Every row goes in under the same name, so each AddSource must replace the text before it.
    library.AddSource("Bad", c.xml);
    try {
      library.Load("Bad");
      // Not FAIL, which would return from the test and skip the rows that follow.
      ADD_FAILURE() << "no error for " << c.xml;
    } catch (const SourceError& e) {
      EXPECT_EQ(e.File(), c.file) << c.xml;
      EXPECT_EQ(e.Line(), c.file == "Bad.xml" ? c.line : 2) << c.xml;
      EXPECT_EQ(e.What(), c.message) << c.xml;
    }
  }
}

TEST_F(Templates, AnIncludeCycleIsAnErrorAtTheIncludeThatClosesIt) {
  library.AddSource("A", "<Popup>\n  <Use template=\"B\"/>\n</Popup>");
  library.AddSource("B", "<Column>\n\n  <A/>\n</Column>");
  library.AddSource("Self", "<Popup><Self/></Popup>");
  try {
    library.Load("A");
    FAIL();
  } catch (const SourceError& e) {
    EXPECT_EQ(e.Message(), "B.xml:3: include cycle: A -> B -> A");
  }
  EXPECT_THROW(library.Load("Self"), SourceError);
  // The same cycle entered from the other side, after the failed load of A.
  EXPECT_THROW(library.Load("B"), SourceError);
}

TEST_F(Templates, AnIdInsideAnIncludedTemplateIsNotVisibleOutside) {
  // The id caption does exist in the tree, under the included PriceButton, but a reference written
  // in Outer is looked up among Outer's own ids.
  library.AddSource("Outer", R"(<Popup model="DestroyContent" fragments="#caption"><PriceButton/></Popup>)");
  try {
    library.Load("Outer");
    FAIL();
  } catch (const SourceError& e) {
    EXPECT_EQ(e.What(), "unknown id 'caption'");
  }
}

TEST(TemplateFiles, TemplatesAreReadFromTheFolderAndFoundByTheirName) {
  auto root = std::filesystem::path(::testing::TempDir()) / "templates-folder";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Widgets");
  // The temporary stream closes at the end of the statement, so the file is complete before Load
  // reads it.
  std::ofstream(root / "Widgets" / "PriceButton.xml") << kPriceButton;
  std::ofstream(root / "Shop.xml") << "<Popup>\n  <PriceButton tone=\"green\"/>\n</Popup>\n";
  TemplateLibrary library(root);
  auto shop = library.Load("Shop");
  EXPECT_EQ(shop->nodes.size(), 3u);
  EXPECT_EQ(library.Load("Shop"), shop);  // read once

  std::ofstream(root / "Shop.xml") << "<Popup>\n  <PriceButton tone=\"green\" colour=\"x\"/>\n</Popup>\n";
  // Load gives the kept description as long as there is one, so it has to be dropped first; the
  // error from the new text then shows that the file was read again.
  library.Forget();
  try {
    library.Load("Shop");
    FAIL();
  } catch (const SourceError& e) {
    EXPECT_EQ(e.Message(), "Shop.xml:2: 'colour' is no field or property of Knob");
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orbisk::engine::templates_test
