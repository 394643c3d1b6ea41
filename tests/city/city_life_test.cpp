// The wanderer's waypoint graph: simple paths enumerated once and walked back, errors for unreachable nodes, and
// the walk itself at its speed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "city/life/city_unit.h"
#include "city/life/councelor_path_finder.h"
#include "city/life/mark_rotator.h"
#include "city/life/parallax_effect.h"
#include "city/life/path_node.h"
#include "city/life/sine_curve_sc.h"
#include "city/scene/city_viewport.h"
#include "core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene_fixture.h"

namespace orbisk {
namespace {

using engine::Handle;
using engine::SceneObject;

// Draws the given raw values in turn: 0 picks the first candidate, kLast the last.
struct Scripted final : IRandom {
  std::vector<uint32_t> values;
  size_t next = 0;
  explicit Scripted(std::vector<uint32_t> v) : values(std::move(v)) {}
  uint32_t NextUInt32() override { return values[next++ % values.size()]; }
};
constexpr uint32_t kLast = 0xFFFFFFFF;

struct Waypoints : engine::testing::SceneTest {
  // a - b - c in a row, one unit apart, and d linked to b and c; e stands alone.
  Handle<PathNode> a = Node("a", 0), b = Node("b", 1), c = Node("c", 2), d = Node("d", 1.5f, 1), e = Node("e", 9);

  void SetUp() override {
    Link(a, b);
    Link(b, c);
    Link(b, d);
    Link(d, c);
  }
  static Handle<PathNode> Node(const char* name, float x, float y = 0) {
    auto object = SceneObject::Create(name);
    object->Transform().SetLocalPosition({x, y, 0});
    return object->AddComponent<PathNode>();
  }
  static void Link(const Handle<PathNode>& first, const Handle<PathNode>& second) {
    first->Links.push_back(second);
    second->Links.push_back(first);
  }
  static std::string Names(const std::vector<Handle<PathNode>>& path) {
    std::string names;
    for (const auto& node : path) names += node->Object().Name();
    return names;
  }
};

TEST_F(Waypoints, EverySimplePathLeadsFromTheStartToTheDestination) {
  EXPECT_EQ(c->PathCount(*a), 2u);
  EXPECT_EQ(c->PathCount(*d), 2u);  // d-c and d-b-c
  std::set<std::string> seen;
  Scripted first({0}), last({kLast});
  for (IRandom* random : {static_cast<IRandom*>(&first), static_cast<IRandom*>(&last)}) {
    seen.insert(Names(c->GetPath(a, *random)));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"abc", "abdc"}));
  EXPECT_EQ(Names(c->GetPath(c, first)), "c");

  log.ExpectErrors(1);
  EXPECT_TRUE(c->GetPath(e, first).empty());
}

TEST_F(Waypoints, TheWandererWalksItsPathAtItsSpeedAndPicksAgainOnArrival) {
  auto walker = SceneObject::Create("Counselor")->AddComponent<CouncelorPathFinder>();
  walker->_allPoints = {c};
  walker->Current = a;
  walker->random = std::make_shared<Scripted>(std::vector<uint32_t>{0});
  walker->Speed = 2;

  Frame(0.1);  // picks c, stands on a, a-b-c ahead
  EXPECT_EQ(walker->PathLength(), 2u);
  EXPECT_FLOAT_EQ(walker->Transform().WorldPosition().x, 0);
  Frame(0.25);  // half a unit along
  EXPECT_NEAR(walker->Transform().WorldPosition().x, 0.5f, 1e-4f);
  Frame(0.5);  // past b
  EXPECT_TRUE(walker->Current == b);
  Frame(2);
  EXPECT_TRUE(walker->Current == c);
  EXPECT_NEAR(walker->Transform().WorldPosition().x, 2, 1e-4f);
  EXPECT_EQ(walker->PathLength(), 0u);

  // At the destination already: a one-node path, and a new pick in the next frame.
  Frame(0.1);
  EXPECT_EQ(walker->PathLength(), 0u);
  EXPECT_TRUE(walker->Current == c);
}

// A destination that no way reaches leaves the wanderer standing where it is, frame after frame.
TEST_F(Waypoints, AWandererWithNoWayToItsDestinationStaysPut) {
  auto walker = SceneObject::Create("Counselor")->AddComponent<CouncelorPathFinder>();
  walker->_allPoints = {e};
  walker->Current = a;
  walker->random = std::make_shared<Scripted>(std::vector<uint32_t>{0});
  walker->Speed = 2;
  log.ExpectErrors(3);
  for (int frame = 0; frame < 3; ++frame) Frame(0.1);
  EXPECT_EQ(walker->PathLength(), 0u);
  EXPECT_TRUE(walker->Current == a);
}

}  // namespace
}  // namespace orbisk

namespace orbisk {
namespace {

struct CityEffects : engine::testing::SceneTest {
  Handle<CityViewport> viewport =
      SceneObject::Create("CityCamera")
          ->AddComponent<CityViewport>(
              CityViewportSettings{.townHalfWidth = 100, .townHalfHeight = 100, .minSize = 6, .maxSize = 16.38f});
};

TEST_F(CityEffects, ParallaxLayersLagBehindTheCameraAndOnlyWhenItMoves) {
  viewport->SetSize(6);
  auto far = SceneObject::Create("Far");
  far->Transform().SetLocalPosition({0, 1, 0});
  auto effect = SceneObject::Create("Parallax")->AddComponent<ParallaxEffect>();
  effect->viewport = viewport;
  effect->ParallaxItems = {{far, 50, 100, true}};
  float factor = 1 - (6 - (16.38f + 6) / 2) / 16.38f;
  EXPECT_NEAR(effect->ZoomFactor(), factor, 1e-5f);
  Frame();

  viewport->SetPosition({10, 2, 0});
  Frame();
  EXPECT_NEAR(far->Transform().WorldPosition().x, 5, 1e-4f);
  EXPECT_NEAR(far->Transform().WorldPosition().y, (2 + 1 * factor) / factor, 1e-4f);

  Vector3 before = far->Transform().WorldPosition();
  viewport->SetSize(14);
  Frame();
  EXPECT_EQ(far->Transform().WorldPosition(), before) << "a zoom alone moves nothing";
  EXPECT_FLOAT_EQ(effect->ZoomFactor(), 1);
}

TEST_F(CityEffects, DriftsAndSwaysFollowGameTime) {
  auto bird = SceneObject::Create("Bird");
  auto curve = bird->AddComponent<SineCurveSC>();
  auto flag = SceneObject::Create("Flag")->AddComponent<MarkRotator>();
  for (int i = 0; i < 10; ++i) Frame(0.1);
  double t = stage.Clock().Time();
  Vector3 at = bird->Transform().LocalPosition();
  EXPECT_NEAR(at.x, curve->Speed * t, 1e-3);
  EXPECT_NEAR(at.y, std::sin(static_cast<float>(t) * curve->Frequency) * curve->Amplitude, 1e-3);

  auto expected = engine::Quaternion::AngleAxis(5 * std::sin(static_cast<float>(t) * 2), {0, 1, 0});
  auto rotation = flag->Transform().LocalRotation();
  EXPECT_NEAR(rotation.y, expected.y, 1e-4f);
  EXPECT_NEAR(rotation.w, expected.w, 1e-4f);
}

}  // namespace
}  // namespace orbisk

namespace orbisk {
namespace {

TEST(CityUnitFacing, SixFacingsOfTheIsometricView) {
  struct Case {
    Vector3 direction;
    float facing;
  };
  for (const auto& c : {Case{{1, 0.05f, 0}, 45}, Case{{1, 1, 0}, 0}, Case{{1, -1, 0}, 90}, Case{{-1, 0, 0}, 225},
                        Case{{-1, -1, 0}, 180}, Case{{0, 1, 0}, 270}}) {
    EXPECT_FLOAT_EQ(CityUnit::FacingOf(c.direction), c.facing) << c.direction.x << "," << c.direction.y;
  }
}

TEST_F(CityEffects, AUnitPicksAnotherPointAndTurnsToItsFacing) {
  auto only = SceneObject::Create("Only");
  only->Transform().SetLocalPosition({3, 4, 0});
  auto unit = SceneObject::Create("Unit")->AddComponent<CityUnit>();
  unit->_points = {only};
  // The only point equals the last one: still taken after the ten picks.
  EXPECT_EQ(unit->GetTargetPoint(), (Vector3{3, 4, 0}));
  EXPECT_EQ(unit->GetTargetPoint(), (Vector3{3, 4, 0}));

  auto other = SceneObject::Create("Other");
  unit->_points = {only, other};
  unit->random = std::make_shared<Scripted>(std::vector<uint32_t>{0, kLast});
  EXPECT_EQ(unit->GetTargetPoint(), (Vector3{})) << "the last point is passed over";

  // A unit that faces its way is not called in the frames until it is given another facing.
  Frame(0.05);
  EXPECT_TRUE(unit->IsSleeping());
  unit->SetDirection({-1, -1, 0});
  EXPECT_FALSE(unit->IsSleeping());
  for (int i = 0; i < 30; ++i) Frame(0.05);
  EXPECT_NEAR(unit->Rotation(), 180, 0.5f);
  EXPECT_TRUE(unit->IsSleeping()) << "turned";
  unit->SetDirection({-1, -1, 0});
  EXPECT_TRUE(unit->IsSleeping()) << "the same facing again";
  unit->SetDefaultDirection();
  EXPECT_FALSE(unit->IsSleeping());
  for (int i = 0; i < 30; ++i) Frame(0.05);
  EXPECT_NEAR(std::remainder(unit->Rotation(), 360.0f), 0, 0.5f);
}

}  // namespace
}  // namespace orbisk
