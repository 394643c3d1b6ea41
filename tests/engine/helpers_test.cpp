/*
 * Tests the small helpers around the scene: paths, reparenting, cloning, finding and copying
 * components, the registry of component types, and also summing, stream copying and device
 * information. Three component types made here differ in whether they can be built without
 * arguments, copied or seen through an interface, and the registry tests rely on those
 * differences.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "core/enumerable_ex.h"
#include "core/errors.h"
#include "engine/scene/component_types.h"
#include "engine/scene/reflection_helpers.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/system/device_info.h"
#include "engine/templates/scene_object_ex.h"
#include "engine/util/stream_copy.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

// Not a component itself, so a component handle can reach it only by a cast across to the other
// base.
struct IHighlight {
  virtual ~IHighlight() = default;
};

class Label : public Component {
 public:
  Label() = default;
  explicit Label(std::string text) : text(std::move(text)) {}
  std::string text;
  std::vector<int> shared;
};

// Found both as a Label and as an IHighlight. It does not inherit Label's text constructor, so it
// is built without arguments.
class Glow final : public Label, public IHighlight {};

// The int constructor leaves it without a default one and its copy constructor is deleted, so the
// registry can neither make it by name nor copy it.
class Fixed final : public Component {
 public:
  explicit Fixed(int) {}
  Fixed(const Fixed&) = delete;
};

// Registers the names that AddTo looks up. The test of the listings expects Label before Glow, the
// order used here.
ORBISK_COMPONENT_TYPE(Label);
ORBISK_COMPONENT_TYPE(Glow);
ORBISK_COMPONENT_TYPE(Fixed);

using HelpersTest = SceneTest;

TEST_F(HelpersTest, ScenePaths) {
  auto canvas = SceneObject::Create("Canvas");
  auto button = SceneObject::Create("Button", SceneObject::Create("Panel", canvas));
  EXPECT_EQ(SceneobjectExtension::Hierarchy(button), "Canvas/Panel/Button");
  EXPECT_EQ(Hierarchy(canvas), "Canvas");
  EXPECT_EQ(Hierarchy({}), "(null)");
  DestroySmart(button);
  EXPECT_EQ(Hierarchy(button), "Canvas/Panel/Button") << "destroyed at the end of the frame";
  Frame();
  EXPECT_EQ(Hierarchy(button), "(null)") << "a destroyed object counts as none";
  DestroySmart({});
}

TEST_F(HelpersTest, AddChildKeepsTheLocalPlacementUnderTheNewParent) {
  auto first = SceneObject::Create("First");
  first->Transform().SetLocalPosition({5, 0, 0});
  auto second = SceneObject::Create("Second");
  second->Transform().SetLocalPosition({0, 7, 0});
  auto child = SceneObject::Create("Child", first);
  child->Transform().SetLocalPosition({1, 2, 3});

  SceneObjectExtension::AddChild(*second, *child);
  EXPECT_EQ(Hierarchy(child), "Second/Child");
  EXPECT_EQ(child->Transform().LocalPosition(), (Vector3{1, 2, 3}));
  // The local {1, 2, 3} now counts from the new parent at {0, 7, 0}, giving {1, 9, 3}. Keeping the
  // world position of {6, 2, 3} instead would have changed the local one to {6, -5, 3}.
  EXPECT_EQ(child->Transform().WorldPosition(), (Vector3{1, 9, 3}));
  SceneObjectExtension::AddChild(*first, child->Transform());
  EXPECT_EQ(Hierarchy(child), "First/Child");
  SceneObjectExtension::AddChild(second->Transform(), child->Transform());
  EXPECT_EQ(Hierarchy(child), "Second/Child");
  EXPECT_EQ(child->Transform().LocalPosition(), (Vector3{1, 2, 3}));
}

TEST_F(HelpersTest, InstantiateTemplateClonesUnderTheParentWithItsLocalPlacement) {
  auto holder = SceneObject::Create("Holder");
  auto pattern = SceneObject::Create("Pattern");
  pattern->Transform().SetLocalPosition({1, 2, 3});
  auto label = pattern->AddComponent<Label>("pattern");
  auto parent = SceneObject::Create("Parent");
  parent->Transform().SetLocalPosition({10, 0, 0});

  auto copy = SceneObjectEx::InstantiateTemplate(*label, parent);
  ASSERT_FALSE(copy.IsEmpty());
  EXPECT_FALSE(copy == label);
  EXPECT_EQ(copy->text, "pattern");
  EXPECT_EQ(Hierarchy(copy->ObjectHandle()), "Parent/Pattern");
  EXPECT_EQ(copy->Object().Transform().LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(InstantiateTemplate<Glow>(*pattern, holder).IsEmpty()) << "a copy without the component gives none";
  // The clone was made before the missing component was noticed, and it stays under the holder
  // although the caller gets an empty handle.
  EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(HelpersTest, GetOrAddFindAndSetAndDuplicate) {
  auto object = SceneObject::Create("Object");
  auto label = SceneObjectEx::GetOrAddComponent<Label>(*object);
  EXPECT_TRUE(GetOrAddComponent<Label>(*object) == label);
  EXPECT_EQ(object->ComponentCount(), 1u);

  auto child = SceneObject::Create("Child", object);
  auto childLabel = child->AddComponent<Label>("child");
  Handle<Label> found = childLabel;
  // The object has a Label of its own, so a helper that searched regardless would replace the
  // child's label here.
  FindAndSet(found, *object);
  EXPECT_TRUE(found == childLabel) << "a live reference stays";
  Handle<Label> empty;
  FindAndSet(empty, *child);
  EXPECT_TRUE(empty == childLabel);
  Handle<Glow> none;
  FindAndSet(none, *object);
  EXPECT_TRUE(none.IsEmpty());

  childLabel->shared = {1, 2};
  // The target already holds a Label; the duplicate is added beside it with the same values, as a
  // component of its own.
  auto copy = SceneObjectEx::Dublicate(*childLabel, object);
  EXPECT_EQ(copy->text, "child");
  EXPECT_EQ(copy->shared, (std::vector<int>{1, 2}));
  EXPECT_TRUE(&copy->Object() == object.Get());
  EXPECT_TRUE(copy->IsActiveAndEnabled());
  EXPECT_FALSE(copy == childLabel);
}

TEST_F(HelpersTest, ComponentTypesMakeCopyAndListByBase) {
  auto object = SceneObject::Create("Object");
  auto made = ComponentTypes::AddTo(*object, "Glow");
  EXPECT_FALSE(HandleAs<IHighlight>(made).IsEmpty());
  // The two failures are kept apart: an unknown name is a missing key, while Fixed is known but
  // cannot be built without arguments.
  EXPECT_THROW(ComponentTypes::AddTo(*object, "Nothing"), KeyNotFoundError);
  EXPECT_THROW(ComponentTypes::AddTo(*object, "Fixed"), NotSupportedError);

  auto label = object->AddComponent<Label>("text");
  auto copy = ComponentTypes::Copy(*label);
  EXPECT_EQ(static_cast<Label&>(*copy).text, "text");
  auto fixed = object->AddComponent<Fixed>(1);
  EXPECT_THROW(ComponentTypes::Copy(*fixed), NotSupportedError);

  EXPECT_EQ(ComponentTypes::Implementing<IHighlight>(), std::vector<std::string>{"Glow"});
  // A listing by base includes the base itself when it is registered, as Label is; IHighlight is
  // not, so its listing above holds just Glow.
  EXPECT_EQ(ComponentTypes::Implementing<Label>(), (std::vector<std::string>{"Label", "Glow"}));
  EXPECT_EQ(ReflectionHelpers::GetTypesImplementing<Label>(),
            (std::vector<std::type_index>{typeid(Label), typeid(Glow)}));
  EXPECT_EQ(ReflectionHelpers::GetComponentsImplementing<IHighlight>(), std::vector<std::type_index>{typeid(Glow)});
  // Glow already has a name and "Label" already has a type, so this registration must be refused.
  EXPECT_THROW(ComponentTypes::Register<Glow>("Label"), InvalidOperationError);
}

TEST(EnumerableEx, SumAddsWithWrapAround) {
  struct Item {
    uint64_t value;
  };
  std::vector<Item> items{{uint64_t{1} << 63}, {uint64_t{1} << 63}, {5}};
  // 2^63 + 2^63 is 2^64, which wraps to 0 in 64 unsigned bits, and adding 5 leaves 5. A checked or
  // floating-point sum would fail here.
  EXPECT_EQ(EnumerableEx::Sum(items, &Item::value), 5u);
  EXPECT_EQ(EnumerableEx::Sum(std::vector<Item>{}, &Item::value), 0u);
}

// Counts the reads it serves.
class CountingBuffer : public std::stringbuf {
 public:
  using std::stringbuf::stringbuf;
  // Holds the size asked for in each read, not the number of bytes delivered, so the last, shorter
  // piece still shows the full request.
  std::vector<std::streamsize> reads;

 protected:
  // Block reads of a stream arrive here, while reads of single characters may not. That is why the
  // test first asserts that something was recorded.
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    auto got = std::stringbuf::xsgetn(s, n);
    reads.push_back(n);
    return got;
  }
};

TEST(StreamCopy, CopiesInBoundedReadsByteForByte) {
  std::string data(10000, '\0');
  // As 7 is odd, the bytes run through all 256 values, zero included, so a copy that stopped at a
  // zero byte would be caught.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  CountingBuffer buffer(data);
  std::istream input(&buffer);
  std::ostringstream output;
  Extensions::CopyToSync(input, output);
  EXPECT_EQ(output.str(), data);
  ASSERT_FALSE(buffer.reads.empty());
  // With at most 4096 bytes a read, 10000 bytes take at least three reads, so the copy has to
  // loop.
  for (auto read : buffer.reads) EXPECT_LE(read, 4096);

  std::istringstream empty;
  std::ostringstream nothing;
  Extensions::CopyToSync(empty, nothing, 16);
  EXPECT_EQ(nothing.str(), "");

  std::istringstream some("abc");
  std::ostringstream out;
  Extensions::CopyToSync(some, out, 0);
  EXPECT_EQ(out.str(), "") << "a read size of 0 copies nothing";
  // Sizes from 0 to 4096 are accepted; 4097 and -1 are the nearest values outside.
  EXPECT_THROW(Extensions::CopyToSync(some, out, 4097), ArgumentOutOfRangeError);
  EXPECT_THROW(Extensions::CopyToSync(some, out, -1), ArgumentOutOfRangeError);
}

TEST(StreamCopy, OnAThreadOfItsOwnResolvesOrRejects) {
  LogCapture log;
  std::string data(10000, 'x');
  std::istringstream input(data);
  std::ostringstream output;
  auto copied = Extensions::CopyToAsync(input, output);
  // The other thread uses both streams until the copy is done, so they must outlive it, and the
  // output may be read only after this wait.
  copied->Wait();
  EXPECT_TRUE(copied->Succeeded());
  EXPECT_EQ(output.str(), data);

  std::istringstream empty;
  std::ostringstream nothing;
  auto none = Extensions::CopyToAsync(empty, nothing);
  none->Wait();
  EXPECT_TRUE(none->Succeeded()) << "an empty input still resolves";

  // The bad size does not throw at the call: it rejects the result, and the error comes out when
  // Result is asked for.
  auto refused = Extensions::CopyToAsync(empty, nothing, nullptr, 5000);
  refused->Wait();
  EXPECT_THROW(refused->Result(), ArgumentOutOfRangeError);
}

TEST(DeviceInfo, PlatformNamesRoundTripAndTheSystemIsRead) {
  for (Platform platform :
       {Platform::Linux, Platform::Windows, Platform::MacOs, Platform::Android, Platform::Ios, Platform::Web}) {
    EXPECT_EQ(ParseEnum<Platform>(EnumName(platform)), platform);
  }
  EXPECT_FALSE(ParseEnum<Platform>("Amiga").has_value());
  EXPECT_TRUE(IsMobile(Platform::Android));
  EXPECT_TRUE(IsDesktop(Platform::Linux));
  DeviceInfo system = DeviceInfo::FromSystem();
  // Only lower bounds can be checked, since the real values depend on the machine running the
  // test.
  EXPECT_GE(system.processorCount, 1);
  EXPECT_GT(system.systemMemoryMb, 0);
}

}  // namespace
}  // namespace orbisk::engine::testing
