/*
 * Checks the text that ObjectUtils::Inspect gives for scalars, containers, described classes, refs
 * and handles, both indented with type names and in the compact form that the second argument asks
 * for. The small types at the top take their text in different ways: from EnumName, from ToString
 * or from the members listed in Describe. Whole strings are compared, so order, spacing and line
 * breaks are part of what is fixed here.
 */
#include "engine/members/object_utils.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/members/member_registry.h"
#include "engine/scene/stage.h"

namespace orbisk::engine::inspect_test {

enum class Rarity { Common, Rare };
std::string_view EnumName(Rarity rarity) { return rarity == Rarity::Common ? "Common" : "Rare"; }

struct Point {
  std::string ToString() const { return "(1, 2)"; }
};

struct Item {
  static void Describe(Members<Item>& members) {
    members.Field("id", &Item::id)
        .Field("tags", &Item::tags)
        .Property("Rarity", &Item::rarity)
        .Property("Name", &Item::Name);
  }
  // Registered as a property although it is a method, so its text is computed when it is
  // inspected. The quotes show that strings are not escaped, which means that the compact form
  // can't be parsed back reliably.
  std::string Name() const { return "Sword \"of\" doom"; }
  int id = 4;
  std::vector<std::string> tags{"a"};
  Rarity rarity = Rarity::Rare;
};

struct Secretive {
  static void Describe(Members<Secretive>& members) {
    members.Field("_a", &Secretive::a).NonPublic().Property("B", &Secretive::b).NonPublic();
  }
  int a = 1, b = 2;
};

struct Derived : Item {
  static void Describe(Members<Derived>& members) {
    // The base is named first here, yet its members are printed last: the order of the calls does
    // not decide between own and inherited members.
    members.Base<Item>().Field("own", &Derived::own).Field("_hidden", &Derived::hidden).NonPublic();
  }
  bool own = true;
  int hidden = 3;
};

struct Node {
  static void Describe(Members<Node>& members) { members.Field("next", &Node::next); }
  // An owning reference, so two nodes that point at each other keep each other alive.
  Ref<Node> next;
};

// A component behind a handle of its base class shows the members of its own class.
struct Shown : Component {
  static void Describe(Members<Shown>& members) { members.Property("Count", &Shown::count); }
  int count = 3;
};

}  // namespace orbisk::engine::inspect_test

// Stands outside the namespace with the full name. The test holds only a handle to Component, so
// the members of Shown have to be looked up by run-time class.
ORBISK_REGISTER_MEMBERS(orbisk::engine::inspect_test::Shown)

namespace orbisk::engine::inspect_test {
namespace {

TEST(ObjectUtils, ScalarsAndNullInBothForms) {
  using Texts = std::pair<std::string, std::string>;
  auto both = [](const auto& value) {
    return std::pair{ObjectUtils::Inspect(value), ObjectUtils::Inspect(value, true)};
  };
  EXPECT_EQ(both(nullptr), Texts("null", "null"));
  EXPECT_EQ(both(std::string("abc")), Texts("string abc", "\"abc\""));
  EXPECT_EQ(both(true), Texts("bool True", "True"));
  EXPECT_EQ(both(Rarity::Rare), Texts("Rarity Rare", "Rare"));
  EXPECT_EQ(both(2.5f), Texts("float 2.5", "2.5"));
  EXPECT_EQ(both(Point{}), Texts("Point (1, 2)", "(1, 2)"));
  // Indented, an empty vector is just its heading line; compact, it is a pair of brackets.
  EXPECT_EQ(both(std::vector<int>{}), Texts("vector \n", "[]"));
  EXPECT_EQ(both(Ref<Item>()), Texts("null", "null"));
}

TEST(ObjectUtils, CompositesInTheCompactForm) {
  // The outer braces are the map and the inner ones a single entry, while sets and vectors use
  // square brackets.
  EXPECT_EQ(ObjectUtils::Inspect(std::map<int, int>{{2, 1}}, true), "{{2:1}}");
  EXPECT_EQ(ObjectUtils::Inspect(std::map<std::string, std::set<int>>{{"k", {1, 2}}}, true), "{{\"k\":[1,2]}}");
  // Fields before properties, and a quote inside a string copied as it is.
  EXPECT_EQ(ObjectUtils::Inspect(Item{}, true),
            "{\"id\":4,\"tags\":[\"a\"],\"Rarity\":Rare,\"Name\":\"Sword \"of\" doom\"}");
  // The third argument decides whether non-public members appear. Left out, it lets them through,
  // as _hidden below shows.
  EXPECT_EQ(ObjectUtils::Inspect(Secretive{}, true, false), "{}");
  EXPECT_EQ(ObjectUtils::Inspect(Secretive{}, true, true), "{\"_a\":1,\"B\":2}");
  // Own members first; a base class's come after, and only the own class's private ones show.
  EXPECT_EQ(ObjectUtils::Inspect(Derived{}, true),
            "{\"own\":True,\"_hidden\":3,\"id\":4,\"tags\":[\"a\"],\"Rarity\":Rare,\"Name\":\"Sword \"of\" doom\"}");
}

TEST(ObjectUtils, IndentedFormNestsWithAnEmptyLineAfterEachComposite) {
  // Three spaces for each level. The nested vector is closed by an empty line, the outermost
  // object is not.
  EXPECT_EQ(ObjectUtils::Inspect(Item{}),
            "Item \n"
            "   #id: int32 4\n"
            "   #tags: vector \n"
            "      #0: string a\n"
            "\n"
            "   #Rarity: Rarity Rare\n"
            "   #Name: string Sword \"of\" doom\n");
  EXPECT_EQ(ObjectUtils::Inspect(std::map<std::string, Ref<Item>>{{"x", nullptr}}), "map \n   #x: null\n");
}

TEST(ObjectUtils, AHandleShowsItsTargetByItsRunTimeClass) {
  // Scene objects are created on a stage, so one has to exist first.
  Stage stage({});
  auto object = SceneObject::Create("Holder");
  Handle<Component> shown = object->AddComponent<Shown>();
  EXPECT_EQ(ObjectUtils::Inspect(shown, true), "{\"Count\":3}");
  EXPECT_EQ(ObjectUtils::Inspect(Handle<Component>(), true), "null");
}

TEST(ObjectUtils, ACycleStopsInsteadOfRecursingForever) {
  auto a = MakeRef<Node>();
  a->next = MakeRef<Node>();
  a->next->next = a;
  // The second node is written out in full; only the return to the first, which is still being
  // written, becomes the marker.
  EXPECT_EQ(ObjectUtils::Inspect(a, true), "{\"next\":{\"next\":(cycle)}}");
  a->next->next = nullptr;  // let the two go
}

}  // namespace
}  // namespace orbisk::engine::inspect_test
