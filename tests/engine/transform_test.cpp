/*
 * Checks where objects end up in the world as they and their ancestors move, turn, scale, change
 * parent or resize. Plain objects combine their local placement with the parent's, while
 * rectangles derive position and size from anchors, pivot, size delta and the parent's rectangle.
 * Several tests change the same objects step by step, so their expected values build on the steps
 * before. The last one reads the fixture's journal to see which objects are told of a new size.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

using TransformTest = SceneTest;

// Compares each axis within 1e-4, because quarter turns and scales worked out in floats need not
// give exact zeros.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPlacementGoesThroughEveryAncestorAndBack) {
  auto parent = SceneObject::Create("Parent");
  parent->Transform().SetLocalPosition({10, 0, 0});
  parent->Transform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
  parent->Transform().SetLocalScale({2, 2, 2});
  auto child = SceneObject::Create("Child", parent);
  child->Transform().SetLocalPosition({1, 0, 0});

  // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and
  // moves by 10 along x.
  ExpectNear(child->Transform().WorldPosition(), {10, 2, 0});
  ExpectNear(child->Transform().InverseTransformPoint({10, 2, 0}), {0, 0, 0});
  // The way back undoes this in reverse: (10, 4, 0) less the parent's position is (0, 4, 0),
  // turned back (4, 0, 0), halved (2, 0, 0).
  child->Transform().SetWorldPosition({10, 4, 0});
  ExpectNear(child->Transform().LocalPosition(), {2, 0, 0});
  ExpectNear(child->Transform().WorldRotation().Rotate({1, 0, 0}), {0, 1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheLocalPlacement) {
  auto first = SceneObject::Create("First");
  first->Transform().SetLocalPosition({5, 5, 5});
  auto second = SceneObject::Create("Second");
  second->Transform().SetLocalPosition({-3, 0, 0});
  auto child = SceneObject::Create("Child", first);
  child->Transform().SetLocalPosition({1, 2, 3});
  second->AddChild(*child);
  ExpectNear(child->Transform().LocalPosition(), {1, 2, 3});
  // The local (1, 2, 3) now counts from the second parent at (-3, 0, 0), so the world position
  // changes with the move.
  ExpectNear(child->Transform().WorldPosition(), {-2, 2, 3});
}

// The world placement is kept once read; every change that moves an object, through itself or any ancestor, reaches
// what is read next, and the rest stays as it was.
TEST_F(TransformTest, KeptWorldPlacementsFollowEveryChangeAbove) {
  auto root = SceneObject::Create("Root");
  auto middle = SceneObject::Create("Middle", root);
  middle->Transform().SetLocalPosition({1, 0, 0});
  auto leaf = SceneObject::Create("Leaf", middle);
  leaf->Transform().SetLocalPosition({0, 1, 0});
  auto aside = SceneObject::Create("Aside", root);
  aside->Transform().SetLocalPosition({0, 0, 1});
  auto other = SceneObject::Create("Other");
  other->Transform().SetLocalPosition({100, 0, 0});

  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector3 leaf, aside;
  };
  // The order matters, as each change adds to those before it. With the middle at (1, 0, 5),
  // turned by 90 degrees and scaled by 3, the leaf's local (0, 2, 0) becomes (-6, 0, 0) and lands
  // at (-5, 0, 5).
  const Case cases[] = {
      {"nothing", [] {}, {1, 1, 0}, {0, 0, 1}},
      {"the root moves",
       [&] {
         root->Transform().SetLocalPosition({0, 0, 5});
       },
       {1, 1, 5},
       {0, 0, 6}},
      {"the middle turns",
       [&] {
         middle->Transform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
       },
       {0, 0, 5},
       {0, 0, 6}},
      {"the middle grows",
       [&] {
         middle->Transform().SetLocalScale({3, 3, 3});
       },
       {-2, 0, 5},
       {0, 0, 6}},
      {"the leaf moves on",
       [&] {
         leaf->Transform().SetLocalPosition({0, 2, 0});
       },
       {-5, 0, 5},
       {0, 0, 6}},
      {"the leaf changes parent", [&] { leaf->SetParent(other); }, {100, 2, 0}, {0, 0, 6}},
      {"its new parent moves",
       [&] {
         other->Transform().SetWorldPosition({50, 0, 0});
       },
       {50, 2, 0},
       {0, 0, 6}},
      {"it goes back", [&] { leaf->SetParent(middle); }, {-5, 0, 5}, {0, 0, 6}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    test.apply();
    // Reading both positions after every step also means that the next change meets placements
    // already read, which it must not leave stale.
    ExpectNear(leaf->Transform().WorldPosition(), test.leaf);
    ExpectNear(aside->Transform().WorldPosition(), test.aside);
  }
  // The point is (1, 2, 0) in the middle's space; scaled it is (3, 6, 0), turned (-6, 3, 0), and
  // moved by (1, 0, 5) it gives the result.
  ExpectNear(leaf->Transform().TransformPoint({1, 0, 0}), {-5, 3, 5});

  // A rectangle's place follows its parent's size and pivot, and its own anchors.
  auto canvas = SceneObject::CreateRect("Canvas");
  canvas->Transform().SetPivot({0, 0});
  canvas->Transform().SetSizeDelta({800, 600});
  auto corner = SceneObject::CreateRect("Corner", canvas);
  // Both anchors on the parent's upper right pin the corner there, and the badge, with no offset
  // of its own, shows where that is.
  corner->Transform().SetAnchors({1, 1}, {1, 1});
  auto badge = SceneObject::Create("Badge", corner);
  ExpectNear(badge->Transform().WorldPosition(), {800, 600, 0});
  canvas->Transform().SetSizeDelta({400, 300});
  ExpectNear(badge->Transform().WorldPosition(), {400, 300, 0});
  // With the pivot in the centre, the 400 by 300 canvas reaches from (-200, -150) to (200, 150)
  // around its unmoved origin.
  canvas->Transform().SetPivot({0.5f, 0.5f});
  ExpectNear(badge->Transform().WorldPosition(), {200, 150, 0});
  corner->Transform().SetAnchors({0, 0}, {0, 0});
  corner->Transform().SetAnchoredPosition({10, 0});
  ExpectNear(badge->Transform().WorldPosition(), {-190, -150, 0});
  // The lower left is now (-100, -50), and the corner keeps its anchored offset of 10 along x.
  canvas->Transform().SetSize({200, 100});
  ExpectNear(badge->Transform().WorldPosition(), {-90, -50, 0});
}

TEST_F(TransformTest, RectanglesFollowTheirAnchorsPivotAndParent) {
  auto canvas = SceneObject::CreateRect("Canvas");
  canvas->Transform().SetPivot({0, 0});
  canvas->Transform().SetSizeDelta({800, 600});
  auto panel = SceneObject::CreateRect("Panel", canvas);
  // Stretched over the right half, 10 in from each edge.
  panel->Transform().SetAnchors({0.5f, 0}, {1, 1});
  // The delta adds to the span between the anchors: 400 by 600 less 20 each way is 380 by 580.
  // Centred on (600, 300), that begins at (410, 10).
  panel->Transform().SetSizeDelta({-20, -20});
  panel->Transform().SetPivot({0.5f, 0.5f});

  EXPECT_EQ(panel->Transform().Size(), (Vector2{380, 580}));
  ExpectNear(panel->Transform().LocalPosition(), {600, 300, 0});
  EXPECT_EQ(panel->Transform().WorldRect(), (Rect{410, 10, 380, 580}));

  auto button = SceneObject::CreateRect("Button", panel);
  button->Transform().SetAnchors({0, 0}, {0, 0});
  button->Transform().SetPivot({0, 0});
  button->Transform().SetSizeDelta({100, 40});
  button->Transform().SetAnchoredPosition({5, 5});
  EXPECT_EQ(button->Transform().WorldRect(), (Rect{415, 15, 100, 40}));
  button->Transform().SetLocalPosition({0, 0, 7});
  // The anchor, the panel's lower left, lies at (-190, -290) from the pivot, so the local origin
  // is (190, 290) away from it. The depth of 7 stays in the local position alone.
  EXPECT_EQ(button->Transform().AnchoredPosition(), (Vector2{190, 290})) << "the local origin is the panel's pivot";
  EXPECT_EQ(button->Transform().LocalPosition().z, 7);

  auto spatial = SceneObject::Create("Spatial");
  // Pivots belong to rectangles: setting one on a plain object throws and does not turn it into a
  // rectangle.
  EXPECT_THROW(spatial->Transform().SetPivot({0, 0}), InvalidOperationError);
  EXPECT_FALSE(spatial->IsRect());
}

TEST_F(TransformTest, ResizedReachesEveryObjectWhoseSizeChanged) {
  auto canvas = SceneObject::CreateRect("Canvas");
  auto stretched = SceneObject::CreateRect("Stretched", canvas);
  stretched->Transform().SetAnchors({0, 0}, {1, 1});
  auto fixed = SceneObject::CreateRect("Fixed", canvas);
  Record(canvas, "canvas");
  Record(stretched, "stretched");
  Record(fixed, "fixed");
  // Empties the journal, so that the next read holds just what the resize causes.
  journal.Take();

  canvas->Transform().SetSizeDelta({1024, 768});
  // The parent reports before its stretched child. The fixed one is absent, since its anchors do
  // not span the canvas and its size stays the same.
  EXPECT_EQ(journal.Take(), "canvas.resized stretched.resized");
  // Setting the same size again, or only moving the canvas, must report nothing.
  canvas->Transform().SetSizeDelta({1024, 768});
  canvas->Transform().SetAnchoredPosition({3, 3});
  EXPECT_EQ(journal.Take(), "") << "no size changed";
  EXPECT_EQ(stretched->Transform().Size(), (Vector2{1124, 868})) << "the stretched child keeps its own delta of 100";
}

}  // namespace
}  // namespace orbisk::engine::testing
