/*
 * Checks the run-time member tables: classes describe their properties, fields and actions once,
 * and code then reads, writes and calls them by name. Widget and Card form a small inheritance
 * chain, and the two Twin structs exist to collide on their short name. Each is registered at
 * global scope before the tests look it up through ClassOf or MemberRegistry. The tests cover
 * lookup order, type checks, error texts with file and line, and the conversion between text and
 * values.
 */
#include "engine/members/members.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/members/member_registry.h"

namespace orbisk::engine::members_test {

enum class Tone { Gold, Green };
std::string_view EnumName(Tone tone) { return tone == Tone::Gold ? "Gold" : "Green"; }
// Knows names only and leaves `tone` untouched when it returns false. A number such as "1" is
// refused here, so its conversion in the text test happens outside this function.
bool TryParseEnum(std::string_view text, Tone& tone) {
  if (text == "Gold")
    tone = Tone::Gold;
  else if (text == "Green")
    tone = Tone::Green;
  else
    return false;
  return true;
}

// The virtual destructor makes the class polymorphic, without which a Widget reference could not
// reveal that it refers to a Card.
class Widget {
 public:
  virtual ~Widget() = default;
  static void Describe(Members<Widget>& members) {
    // A property may be a data member, like Title, or a getter, like Size. Size gets no setter, so
    // writing it is an error.
    members.Property("Title", &Widget::title).Property("Size", &Widget::Size).Action("Click", &Widget::Click);
  }
  int Size() const { return 3; }
  void Click() { ++clicks; }
  std::string title = "base";
  int clicks = 0;
};

class Card : public Widget {
 public:
  static void Describe(Members<Card>& members) {
    // Naming the base makes Widget's members reachable through Card. Title is declared again over
    // `label`, so the same name leads to different storage in the two classes.
    members.Base<Widget>()
        .Field("icon", &Card::icon)
        .Property("Title", &Card::Label, &Card::SetLabel)
        .Property("Tone", &Card::tone)
        .Action("GetString", &Card::GetString)
        .Action("Twice", &Card::Twice)
        .Property("Count", &Card::Count, &Card::SetCount)
        .Action("Reset", &Card::Reset);
  }
  // Since C++17 noexcept is part of a member function's type, so these three check that such
  // pointers can be registered as well.
  int Count() const noexcept { return count; }
  void SetCount(int value) noexcept { count = value; }
  void Reset() noexcept { count = 0; }
  int count = 1;
  std::string Label() const { return label; }
  void SetLabel(const std::string& text) { label = text; }
  std::string GetString(const std::string& key) const { return "<" + key + ">"; }
  int Twice(int value) { return 2 * value; }
  std::string label = "card";
  std::string icon;
  Tone tone = Tone::Green;
};

namespace first {
// Empty on purpose: only the name matters, shared with the struct in the other namespace.
struct Twin {
  static void Describe(Members<Twin>&) {}
};
}  // namespace first
namespace second {
struct Twin {
  static void Describe(Members<Twin>&) {}
};
}  // namespace second

}  // namespace orbisk::engine::members_test

// Used at global scope, hence the fully qualified names. Lookups spell them with dots, as in
// orbisk.engine.members_test.first.Twin.
ORBISK_REGISTER_MEMBERS(orbisk::engine::members_test::first::Twin)
ORBISK_REGISTER_MEMBERS(orbisk::engine::members_test::second::Twin)
ORBISK_REGISTER_MEMBERS(orbisk::engine::members_test::Widget)
ORBISK_REGISTER_MEMBERS(orbisk::engine::members_test::Card)

namespace orbisk::engine::members_test {
namespace {

TEST(Members, LookupsWalkTheClassBeforeItsBases) {
  const ClassInfo& card = ClassOf<Card>();
  EXPECT_EQ(card.Name(), "Card");
  EXPECT_EQ(card.FullName(), "orbisk.engine.members_test.Card");
  Card object;
  MemberTarget target(card, &object);
  // Card's own Title hides Widget's; Size comes from the base.
  EXPECT_EQ(std::any_cast<std::string>(target.Get("Title")), "card");
  EXPECT_EQ(std::any_cast<int>(target.Get("Size")), 3);
  target.Set("Title", std::string("changed"));
  EXPECT_EQ(object.label, "changed");
  EXPECT_EQ(object.title, "base");
  target.Invoke("Click");
  EXPECT_EQ(object.clicks, 1);
  target.Set("Count", 5);
  EXPECT_EQ(std::any_cast<int>(target.Get("Count")), 5);
  target.Invoke("Reset");
  EXPECT_EQ(object.count, 0);
  // The argument goes in by pointer, so it needs a variable of its own; actions without a
  // parameter are invoked without one.
  std::any seven = 7;
  EXPECT_EQ(std::any_cast<int>(target.Invoke("Twice", &seven)), 14);

  // Fields are found apart from properties: a binder never sees one.
  EXPECT_TRUE(card.FindField("icon"));
  EXPECT_FALSE(card.FindProperty("icon"));
  EXPECT_EQ(card.FindAction("GetString").info->parameter->kind, ValueKind::String);
}

TEST(Members, WrongUseThrowsTypedErrors) {
  Card object;
  MemberTarget target(ClassOf<Card>(), &object);
  EXPECT_THROW(target.Set("Title", 5), InvalidCastError);
  EXPECT_THROW(target.Set("Size", 5), InvalidOperationError);  // a getter only
  EXPECT_THROW(target.Get("Nope"), KeyNotFoundError);
  EXPECT_THROW(target.Invoke("Twice"), InvalidCastError);
  // A surplus argument is refused just like a missing one.
  std::any extra = 1;
  EXPECT_THROW(target.Invoke("Click", &extra), InvalidCastError);
  EXPECT_THROW(MemberTarget().Get("Title"), NullReferenceError);
  EXPECT_EQ(object.label, "card");
}

TEST(Members, TypedGetterCallsThroughAndRefusesAnotherType) {
  Card object;
  auto found = ClassOf<Card>().FindProperty("Size");
  auto size = TypedGetter<int>(found);
  EXPECT_EQ(size(&object), 3);
  // Throws while the getter is being made, before any object is involved: the type is checked
  // once, not at each call.
  EXPECT_THROW(TypedGetter<float>(found), InvalidCastError);
}

TEST(Members, RegistryFindsByNameAndReportsUnknownNamesWithFileAndLine) {
  EXPECT_EQ(MemberRegistry::Find("Card"), &ClassOf<Card>());
  EXPECT_EQ(MemberRegistry::Find("orbisk.engine.members_test.Widget"), &ClassOf<Widget>());
  // Find() answers an unknown name with null, while Get() throws an error that carries the given
  // file and line.
  EXPECT_EQ(MemberRegistry::Find("Nope"), nullptr);
  try {
    MemberRegistry::Get("Nope", {"Popups/Destroy.xml", 12});
    FAIL();
  } catch (const SourceError& e) {
    EXPECT_EQ(e.File(), "Popups/Destroy.xml");
    EXPECT_EQ(e.Line(), 12);
    EXPECT_EQ(e.Message(), "Popups/Destroy.xml:12: unknown class 'Nope'");
  }
  // A short name that two classes share finds neither; each full name still finds its own.
  EXPECT_EQ(MemberRegistry::Find("Twin"), nullptr);
  EXPECT_EQ(MemberRegistry::Find("orbisk.engine.members_test.second.Twin"), &ClassOf<second::Twin>());
  try {
    MemberRegistry::Get("Twin", {"b.xml", 1});
    FAIL();
  } catch (const SourceError& e) {
    // What() is the bare text; Message() puts file and line in front of it.
    EXPECT_EQ(e.What(),
              "ambiguous class 'Twin': orbisk.engine.members_test.first.Twin, orbisk.engine.members_test.second.Twin");
  }
  try {
    ClassOf<Card>().GetProperty("Titel", {"a.xml", 3});
    FAIL();
  } catch (const SourceError& e) {
    EXPECT_EQ(e.Message(), "a.xml:3: Card has no property 'Titel'");
  }
}

TEST(Members, TargetOfUsesTheRunTimeClass) {
  Card card;
  Widget& widget = card;
  MemberTarget target = TargetOf(widget);
  EXPECT_EQ(&target.Class(), &ClassOf<Card>());
  // Tone exists only on Card, so this lookup would fail had the static type been used.
  EXPECT_EQ(std::any_cast<Tone>(target.Get("Tone")), Tone::Green);
}

TEST(Members, TextConvertsByDeclaredType) {
  struct Case {
    const MemberType& type;
    std::string text;
    std::optional<std::string> shown;  // the value's text, or nothing when the text does not parse
  };
  // Blanks around a value and the case of a bool are ignored. 3000000000 exceeds the int32_t
  // maximum of 2147483647, and "1.5" is refused whole rather than cut to 1. An enum also accepts
  // its number: Green is the second enumerator, so "1" gives Green.
  const Case cases[] = {
      {TypeOf<bool>(), " TRUE ", "True"},       {TypeOf<bool>(), "yes", std::nullopt},
      {TypeOf<int32_t>(), " -12", "-12"},       {TypeOf<int32_t>(), "3000000000", std::nullopt},
      {TypeOf<int32_t>(), "1.5", std::nullopt}, {TypeOf<float>(), "0.1", "0.1"},
      {TypeOf<float>(), "x", std::nullopt},     {TypeOf<std::string>(), "", ""},
      {TypeOf<Tone>(), "Gold", "Gold"},         {TypeOf<Tone>(), "1", "Green"},
      {TypeOf<Tone>(), "Red", std::nullopt},
  };
  for (const auto& c : cases) {
    auto value = ParseValue(c.type, c.text);
    // Asserted, because the next line dereferences `shown` whenever a value was parsed.
    ASSERT_EQ(value.has_value(), c.shown.has_value()) << c.type.name << " '" << c.text << "'";
    if (value) EXPECT_EQ(ValueText(c.type, *value), *c.shown) << c.type.name << " '" << c.text << "'";
  }
}

}  // namespace
}  // namespace orbisk::engine::members_test
