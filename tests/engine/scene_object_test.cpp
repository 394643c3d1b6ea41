/*
 * Checks the object tree of a stage: activation, reparenting, deferred destruction, sibling order,
 * change versions and component search. Recorder components write their callbacks to the fixture's
 * journal, and Take returns and clears it, so each check sees only what happened since the last
 * one. Activation and reparenting call back at once, while first starts and destruction need a
 * Frame. The version tests instead run tables of changes, each row acting on the tree the rows
 * before it left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

using SceneObjectTest = SceneTest;

// Within one object the components are enabled in the order they were added and disabled in
// reverse, so the whole disabling order mirrors the enabling order.
TEST_F(SceneObjectTest, ActivationCallsBackParentsFirstAndDeactivationChildrenFirst) {
  auto root = SceneObject::Create("Root");
  root->SetActive(false);
  auto child = SceneObject::Create("Child", root);
  Record(root, "r1");
  Record(root, "r2");
  Record(child, "c");
  EXPECT_EQ(journal.Take(), "") << "nothing is created on an inactive object";

  root->SetActive(true);
  EXPECT_EQ(journal.Take(), "r1.created r1.enabled r2.created r2.enabled c.created c.enabled");
  root->SetActive(false);
  EXPECT_EQ(journal.Take(), "c.disabled r2.disabled r1.disabled");
  root->SetActive(true);
  EXPECT_EQ(journal.Take(), "r1.enabled r2.enabled c.enabled") << "created runs once";
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  auto hidden = SceneObject::Create("Hidden");
  hidden->SetActive(false);
  auto shown = SceneObject::Create("Shown");
  auto item = SceneObject::Create("Item", shown);
  auto leaf = SceneObject::Create("Leaf", item);
  Record(item, "item");
  Record(leaf, "leaf");
  // Drops the entries from creation, so the next check sees only what the move causes.
  journal.Take();

  // The move changes only whether the item is active in its hierarchy. Its own flag stays true,
  // which is why moving it back under an active parent enables it again without a call to
  // SetActive.
  item->SetParent(hidden->Self());
  EXPECT_EQ(journal.Take(), "leaf.disabled item.disabled");
  EXPECT_TRUE(item->ActiveSelf());
  EXPECT_FALSE(item->ActiveInHierarchy());
  EXPECT_FALSE(leaf->ActiveInHierarchy());

  item->SetParent(shown->Self());
  EXPECT_EQ(journal.Take(), "item.enabled leaf.enabled");
  EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST_F(SceneObjectTest, ComponentAddedToAnActiveObjectIsCreatedAndEnabledAtOnceAndStartsNextFrame) {
  auto object = SceneObject::Create("Object");
  auto recorder = Record(object, "a");
  EXPECT_EQ(journal.Take(), "a.created a.enabled");
  // Disabled before any frame has run, so the start is still owed and comes in the first frame
  // after it is enabled again.
  recorder->SetEnabled(false);
  EXPECT_EQ(journal.Take(), "a.disabled");
  Frame();
  EXPECT_EQ(journal.Take(), "") << "a disabled component does not start";
  recorder->SetEnabled(true);
  // Two frames run, yet the journal holds a single start.
  Frame();
  Frame();
  EXPECT_EQ(journal.Take(), "a.enabled a.start");
}

TEST_F(SceneObjectTest, HandlersThatChangeStateInsideCallbacksGetConsistentCalls) {
  auto object = SceneObject::Create("Object");
  object->SetActive(false);
  auto first = Record(object, "a");
  // Disabling its own object inside OnEnabled: b, next in line, must not be created at all.
  first->actions["enabled"] = [once = true](Recorder& self) mutable {
    // Fires once only; otherwise the second activation below would be switched off again in the
    // same way and b would never be reached.
    if (std::exchange(once, false)) self.Object().SetActive(false);
  };
  Record(object, "b");
  object->SetActive(true);
  EXPECT_EQ(journal.Take(), "a.created a.enabled a.disabled");
  // The interrupted activation left a created and b not, so now a is only enabled while b gets
  // both calls.
  object->SetActive(true);
  EXPECT_EQ(journal.Take(), "a.enabled b.created b.enabled");
}

TEST_F(SceneObjectTest, HandleReadsEmptyOnlyAfterTheFrameEnds) {
  auto object = SceneObject::Create("Object");
  auto child = SceneObject::Create("Child", object);
  auto recorder = Record(child, "c");
  // Copied out now, because the recorder can no longer be asked once its handle reads empty.
  auto existence = recorder->Existence();
  journal.Take();

  object->Destroy();
  EXPECT_FALSE(object.IsEmpty()) << "destruction waits for the end of the frame";
  // The pending state reaches children at once, though Destroy was called only on their parent.
  EXPECT_TRUE(child->IsDestroyPending());
  Frame();
  // Start is not among the quiet events, so its absence shows that a pending component is not
  // started in its last frame.
  EXPECT_EQ(journal.Take(), "c.disabled c.destroyed") << "no update reaches what is to be destroyed";
  EXPECT_TRUE(object.IsEmpty());
  EXPECT_TRUE(child.IsEmpty());
  EXPECT_TRUE(recorder.IsEmpty());
  EXPECT_TRUE(existence.IsTerminated());
  // Using an emptied handle throws instead of touching freed memory.
  EXPECT_THROW(recorder->Enabled(), NullReferenceError);
  EXPECT_EQ(stage.ActiveScene().RootCount(), 0u);
}

TEST_F(SceneObjectTest, ObjectThatDestroysItselfInItsOwnHandlerIsSafe) {
  auto object = SceneObject::Create("Button");
  auto recorder = Record(object, "b");
  int clicks = 0;
  // A handler owned by the component that destroys its own object, then keeps using itself, every frame.
  stage.AddFrameHook(FrameHook::BeforeUpdate, recorder->Existence(), [&clicks, recorder] {
    ++clicks;
    // The repeated call must change nothing, and the recorder stays usable after both, since
    // destruction waits for the end of the frame.
    recorder->Object().Destroy();
    recorder->Object().Destroy();
    recorder->SetEnabled(!recorder->Enabled());
  });
  recorder->actions["update"] = [](Recorder& self) { self.Object().Destroy(); };
  // Asks for destruction again while it is being carried out; this must neither run the callbacks
  // twice nor keep the object alive.
  recorder->actions["destroyed"] = [](Recorder& self) {
    self.Object().Destroy();
    self.Destroy();
  };
  Frame();
  // A second frame would raise the count to 2 if the hook had outlived the component's existence.
  Frame();
  EXPECT_EQ(clicks, 1) << "the handler's owner ended with the component";
  EXPECT_TRUE(object.IsEmpty());
}

TEST_F(SceneObjectTest, AChildMovedOutBeforeTheFrameEndsSurvivesAndOneMovedInGoes) {
  auto doomed = SceneObject::Create("Doomed");
  auto rescued = SceneObject::Create("Rescued", doomed);
  auto recorder = Record(rescued, "rescued");
  auto stray = SceneObject::Create("Stray");
  doomed->Destroy();
  // Pending here comes from the doomed parent alone, so it must be worked out anew when the child
  // changes parents.
  EXPECT_TRUE(recorder->IsDestroyPending());
  // An empty handle as parent makes the object a root.
  rescued->SetParent({});
  stray->SetParent(doomed);
  EXPECT_FALSE(recorder->IsDestroyPending());
  EXPECT_TRUE(stray->IsDestroyPending());
  Frame();
  EXPECT_TRUE(doomed.IsEmpty());
  EXPECT_TRUE(stray.IsEmpty());
  ASSERT_FALSE(rescued.IsEmpty());
  journal.Take();
  // Lets update, late and eof into the journal, so the next frame shows that the rescued component
  // gets its full round of callbacks. The Take above has already dropped the start.
  recorder->quiet.clear();
  Frame();
  EXPECT_EQ(journal.Take(), "rescued.update rescued.late rescued.eof") << "it is not left half-destroyed";
}

TEST_F(SceneObjectTest, DestroyingAComponentLeavesItsObject) {
  auto object = SceneObject::Create("Object");
  auto a = Record(object, "a");
  auto b = Record(object, "b");
  journal.Take();
  a->Destroy();
  Frame();
  // a is pending and so never starts, while b starts and then gets OnPause(false), written as
  // resume. The disabling and destruction of a come last, at the end of the frame.
  EXPECT_EQ(journal.Take(), "b.start b.resume a.disabled a.destroyed");
  EXPECT_TRUE(a.IsEmpty());
  ASSERT_EQ(object->ComponentCount(), 1u);
  EXPECT_TRUE(object->GetComponent<Recorder>() == b);
}

TEST_F(SceneObjectTest, TreeChangesThatWouldBreakItThrow) {
  auto root = SceneObject::Create("Root");
  auto child = SceneObject::Create("Child", root);
  // The first move would make a cycle through the child and the second a cycle of one object. The
  // root has one child, so index 1 is just past the end.
  EXPECT_THROW(root->SetParent(child), InvalidOperationError);
  EXPECT_THROW(root->SetParent(root), InvalidOperationError);
  EXPECT_THROW(root->Child(1), IndexOutOfRangeError);

  auto recorder = Record(child, "c");
  bool threw = false;
  recorder->actions["destroyed"] = [&threw](Recorder& self) {
    try {
      // Runs while the parent is being destroyed. A child accepted here would come too late for
      // the pass that destroys the tree, so creation has to refuse.
      SceneObject::Create("Late", self.ObjectHandle());
    } catch (const InvalidOperationError&) {
      threw = true;
    }
  };
  root->Destroy();
  Frame();
  EXPECT_TRUE(threw) << "nothing is added under an object being destroyed";
}

TEST_F(SceneObjectTest, SiblingOrderAndPaths) {
  auto canvas = SceneObject::Create("Canvas");
  auto panel = SceneObject::Create("Panel", canvas);
  auto a = SceneObject::Create("A", panel);
  auto b = SceneObject::Create("B", panel);
  auto c = SceneObject::Create("C", panel);
  c->SetAsFirstSibling();
  // An index past the end means last: from A B C, moving C first gives C A B, and then A at 99
  // gives C B A.
  a->SetSiblingIndex(99);
  std::string order;
  for (auto& child : panel->Children()) order += child->Name();
  EXPECT_EQ(order, "CBA");
  EXPECT_EQ(b->SiblingIndex(), 1u);
  EXPECT_EQ(b->Path(), "Canvas/Panel/B");
  // A path for FindChild starts below the object asked, while the stage's path starts with the
  // root's own name. A path that leads nowhere gives an empty handle and does not throw.
  EXPECT_TRUE(canvas->FindChild("Panel/C") == c);
  EXPECT_TRUE(canvas->FindChild("Panel/D").IsEmpty());
  EXPECT_TRUE(stage.FindObject("Canvas/Panel/A") == a);
  EXPECT_TRUE(b->Root() == canvas);
}

// ---- Finding components

struct IClickable {
  // Not derived from Component, so a search for this type must look at what each component really
  // is.
  virtual ~IClickable() = default;
  virtual int Clicks() const = 0;
};

class ClickArea final : public Component, public IClickable {
 public:
  explicit ClickArea(int clicks) : _clicks(clicks) {}
  int Clicks() const override { return _clicks; }

 private:
  int _clicks;
};

// Implements no interface, so searches for IClickable must pass it over; elsewhere it is simply
// something to add.
class Plain final : public Component {};

// The children version moves with every change of the children or of their own flags, and with nothing else.
TEST_F(SceneObjectTest, TheChildrenVersionCountsChangesOfTheChildrenAlone) {
  auto parent = SceneObject::Create("Parent");
  auto a = SceneObject::Create("A", parent);
  auto b = SceneObject::Create("B", parent);
  auto other = SceneObject::Create("Other");
  // One row: what is done, and whether the parent's children version must change by it.
  struct Step {
    const char* name;
    std::function<void()> act;
    bool counts;
  };
  // The rows depend on their order: "hidden again" changes nothing only because the row before it
  // has hidden the same child.
  const std::vector<Step> steps = {
      {"a child made", [&] { SceneObject::Create("C", parent); }, true},
      {"one hidden", [&] { a->SetActive(false); }, true},
      {"hidden again", [&] { a->SetActive(false); }, false},
      {"shown", [&] { a->SetActive(true); }, true},
      {"reordered", [&] { b->SetAsFirstSibling(); }, true},
      {"put where it stands", [&] { b->SetAsFirstSibling(); }, false},
      {"moved away", [&] { a->SetParent(other); }, true},
      {"moved back", [&] { a->SetParent(parent); }, true},
      {"the parent itself hidden", [&] { parent->SetActive(false); }, false},
      {"a grandchild made", [&] { SceneObject::Create("Grandchild", a); }, false},
      {"a component added", [&] { a->AddComponent<Plain>(); }, false},
      {"a child destroyed, at the end of the frame",
       [&] {
         // Destroy only marks the child; the step is part of the action because the child leaves
         // the parent at the end of the frame.
         b->Destroy();
         stage.Step(0.01);
       },
       true},
  };
  for (const Step& step : steps) {
    const uint64_t before = parent->ChildrenVersion();
    step.act();
    EXPECT_EQ(parent->ChildrenVersion() != before, step.counts) << step.name;
  }
}

// Every change that drawing reads moves the draw version of the object and of everything above it, and nothing
// beside it; a write of the value held moves nothing.
TEST_F(SceneObjectTest, EveryChangeOfPlacementOrTreeMovesTheDrawVersionAboveIt) {
  // The leaf and the spatial object sit under the part, the sibling beside it under the same root,
  // and the last two trees stand apart. This lets each row tell the branch that changed from the
  // ones that did not.
  auto root = SceneObject::CreateRect("Root");
  auto part = SceneObject::CreateRect("Part", root);
  auto leaf = SceneObject::CreateRect("Leaf", part);
  auto sibling = SceneObject::CreateRect("Sibling", root);
  auto spatial = SceneObject::Create("Spatial", part);
  auto elsewhere = SceneObject::CreateRect("Elsewhere");
  auto world = SceneObject::Create("World");
  auto walker = SceneObject::Create("Walker", world);
  // The reference stays valid through the whole table, as the leaf is moved and hidden but never
  // destroyed.
  Transform& rect = leaf->Transform();
  struct Step {
    const char* name;
    std::function<void()> act;
    bool moves;
    // Follows the part's expectation unless a row gives its own value. Only the change beside the
    // part does, as it lies below the root but not below the part.
    bool movesRoot = moves;
  };
  // One change a line, read as a table.
  // clang-format off
  const std::vector<Step> steps = {
      {"position",
       [&] {
         spatial->Transform().SetLocalPosition({1, 2, 3});
       },
       true},
      {"the same position",
       [&] {
         // Repeats the value the row before has set; the "same" rows rely on this and must stay
         // right after their partners.
         spatial->Transform().SetLocalPosition({1, 2, 3});
       },
       false},
      {"rotation",
       [&] {
         spatial->Transform().SetLocalRotation(Quaternion::Euler({0, 0, 30}));
       },
       true},
      {"the same rotation",
       [&] {
         spatial->Transform().SetLocalRotation(Quaternion::Euler({0, 0, 30}));
       },
       false},
      {"scale",
       [&] {
         rect.SetLocalScale({2, 2, 1});
       },
       true},
      {"the same scale",
       [&] {
         rect.SetLocalScale({2, 2, 1});
       },
       false},
      {"a rectangle's position",
       [&] {
         rect.SetLocalPosition({5, 5, 0});
       },
       true},
      {"a rectangle's depth",
       [&] {
         // Only the third coordinate differs from the row before, so depth alone has to count as a
         // change.
         rect.SetLocalPosition({5, 5, 1});
       },
       true},
      {"the same world position", [&] { rect.SetWorldPosition(rect.WorldPosition()); }, false},
      {"anchor min",
       [&] {
         rect.SetAnchorMin({0, 0});
       },
       true},
      {"anchor max",
       [&] {
         rect.SetAnchorMax({1, 1});
       },
       true},
      {"the same anchors",
       [&] {
         // Gives both anchors the values that the two single setters have already put in place, so
         // the combined setter must see that nothing changes.
         rect.SetAnchors({0, 0}, {1, 1});
       },
       false},
      {"anchors",
       [&] {
         rect.SetAnchors({0.2f, 0}, {1, 0.8f});
       },
       true},
      {"pivot",
       [&] {
         rect.SetPivot({0, 1});
       },
       true},
      {"the same pivot",
       [&] {
         rect.SetPivot({0, 1});
       },
       false},
      {"size delta",
       [&] {
         rect.SetSizeDelta({10, 20});
       },
       true},
      {"the same size", [&] { rect.SetSize(rect.Size()); }, false},
      {"anchored position",
       [&] {
         rect.SetAnchoredPosition({3, 4});
       },
       true},
      {"the same anchored position",
       [&] {
         rect.SetAnchoredPosition({3, 4});
       },
       false},
      {"a component added", [&] { leaf->AddComponent<Plain>(); }, true},
      {"hidden", [&] { leaf->SetActive(false); }, true},
      {"hidden again", [&] { leaf->SetActive(false); }, false},
      {"shown", [&] { leaf->SetActive(true); }, true},
      {"a child made", [&] { SceneObject::Create("Made", leaf); }, true},
      {"a mark", [&] { leaf->MarkDrawChanged(); }, true},
      {"moved away", [&] { leaf->SetParent(elsewhere); }, true},
      {"moved back", [&] { leaf->SetParent(part); }, true},
      {"reordered", [&] { leaf->SetAsFirstSibling(); }, true},
      {"a change in the world",
       [&] {
         walker->Transform().SetLocalPosition({9, 9, 9});
       },
       false},
      {"a change beside the part",
       [&] {
         // The root's version moves and the part's does not: a change goes up through its own
         // ancestors and not down into other branches.
         sibling->Transform().SetSizeDelta({1, 1});
       },
       false, true},
      {"a change under another root",
       [&] {
         // Elsewhere held the leaf for a while but no longer does, so a change of it must not
         // reach the leaf's present root.
         elsewhere->Transform().SetPivot({1, 1});
       },
       false},
  };
  // clang-format on
  for (const Step& step : steps) {
    // Both versions are read anew for each row, so a row is judged by its own action only.
    const uint64_t rootBefore = root->DrawVersionBelow(), partBefore = part->DrawVersionBelow();
    step.act();
    // The size of the step is left open: a reader may rely on a version being different after a
    // change, not on it growing by one.
    EXPECT_EQ(root->DrawVersionBelow() != rootBefore, step.movesRoot) << step.name;
    EXPECT_EQ(part->DrawVersionBelow() != partBefore, step.moves) << step.name;
    EXPECT_GE(root->DrawVersionBelow(), rootBefore) << step.name << ": versions never go back";
  }
}

// Marks between two readings share an epoch and stop where one came before; none of that may hide a change from a
// reader: not a second mark after a reading, not an object marked before it moved under a parent not yet marked, not
// a child resized by its parent.
TEST_F(SceneObjectTest, NoMarkIsHiddenByAnEarlierOneInTheSameEpoch) {
  auto a = SceneObject::CreateRect("A");
  auto b = SceneObject::CreateRect("B");
  auto child = SceneObject::CreateRect("Child", a);
  auto grandchild = SceneObject::CreateRect("Grandchild", child);

  child->MarkDrawChanged();
  // The reading is what makes the next mark count anew; without it, the two marks could share one
  // version.
  const uint64_t read = a->DrawVersionBelow();
  grandchild->MarkDrawChanged();
  EXPECT_NE(a->DrawVersionBelow(), read) << "a mark after a reading";

  // Marks the child and a on the way up, but not b. A later walk that stopped at the already
  // marked child would leave b unchanged.
  grandchild->MarkDrawChanged();
  const uint64_t bBefore = b->DrawVersionBelow();
  const uint64_t aBefore = a->DrawVersionBelow();
  // Both parents must show the move, as one loses a branch to draw and the other gains it.
  child->SetParent(b);
  EXPECT_NE(b->DrawVersionBelow(), bBefore) << "the new parent, though the moved object was marked in this epoch";
  EXPECT_NE(a->DrawVersionBelow(), aBefore) << "the old parent";

  // Stretched with its parent, the child's own placement changed.
  grandchild->Transform().SetAnchors({0, 0}, {1, 1});
  const uint64_t grandchildBefore = grandchild->DrawVersionOwn();
  // No setter of the grandchild is called. Its anchors span the parent, so the new size of the
  // child changes its rectangle, and its own version must tell so.
  child->Transform().SetSizeDelta({50, 60});
  EXPECT_NE(grandchild->DrawVersionOwn(), grandchildBefore);
  // Read after the child's own resize, so that only the grandchild's pivot lies between the two
  // readings.
  const uint64_t childOwn = child->DrawVersionOwn();
  grandchild->Transform().SetPivot({0, 0});
  EXPECT_EQ(child->DrawVersionOwn(), childOwn) << "a mark below moves the parent's version below, not its own";
}

TEST_F(SceneObjectTest, FindsComponentsByInterfaceBelowAndAbove) {
  auto root = SceneObject::Create("Root");
  root->AddComponent<ClickArea>(1);
  auto middle = SceneObject::Create("Middle", root);
  middle->AddComponent<Plain>();
  auto hidden = SceneObject::Create("Hidden", middle);
  hidden->AddComponent<ClickArea>(2);
  hidden->SetActive(false);
  auto leaf = SceneObject::Create("Leaf", middle);
  leaf->AddComponent<ClickArea>(3);

  // Joins the click counts into digits, so one comparison checks both which components were found
  // and in what order.
  auto clicks = [](const std::vector<Handle<IClickable>>& found) {
    std::string text;
    for (const auto& item : found) text += std::to_string(item->Clicks());
    return text;
  };
  // The hidden object's 2 is left out by default and appears in its tree position, between 1 and
  // 3, when inactive objects are included.
  EXPECT_EQ(clicks(root->GetComponentsInChildren<IClickable>()), "13");
  EXPECT_EQ(clicks(root->GetComponentsInChildren<IClickable>(Inactive::Include)), "123");
  // Middle has only a Plain and its first child is inactive, so the search goes on to the leaf.
  EXPECT_EQ(middle->GetComponentInChildren<IClickable>()->Clicks(), 3);
  EXPECT_EQ(leaf->GetComponentInParent<IClickable>()->Clicks(), 3) << "the object itself comes first";
  // Upward searches give the nearest first: the leaf's own 3, then nothing from middle, then the
  // root's 1.
  EXPECT_EQ(clicks(leaf->GetComponentsInParent<IClickable>()), "31");
  EXPECT_EQ(hidden->GetComponentInParent<IClickable>()->Clicks(), 1) << "an inactive object is skipped";
  EXPECT_EQ(hidden->GetComponentInParent<IClickable>(Inactive::Include)->Clicks(), 2);
  // This form looks at the object alone, so the click areas above and below middle do not count.
  EXPECT_TRUE(middle->GetComponent<IClickable>().IsEmpty());
  EXPECT_FALSE(middle->GetComponent<Plain>().IsEmpty());

  EXPECT_EQ(clicks(stage.FindObjectsOfType<IClickable>()), "13");
  EXPECT_EQ(stage.FindObjectOfType<ClickArea>(Inactive::Include)->Clicks(), 1);
  Handle<Component> asComponent = stage.FindObjectOfType<ClickArea>();
  // The handle holds a ClickArea, which is a Component but not a Plain, so the checked cast
  // throws.
  EXPECT_THROW(HandleCast<Plain>(asComponent), InvalidCastError);
  // Component and IClickable are separate bases of ClickArea, so their pointers differ in value;
  // handles must compare equal by the object they stand for.
  EXPECT_TRUE(HandleAs<IClickable>(asComponent) == asComponent) << "identity holds across static types";
}

}  // namespace
}  // namespace orbisk::engine::testing
