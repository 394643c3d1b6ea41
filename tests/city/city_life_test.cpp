// The wanderer's waypoint graph: simple paths enumerated once and walked back, errors for unreachable nodes, and
// the walk itself at its speed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "city/life/councelor_path_finder.h"
#include "city/life/path_node.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene_fixture.h"

namespace orbisk {
namespace {

using engine::Handle;
using engine::SceneObject;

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
  static PathNode::RandomIndex Pick(size_t index) {
    return [index](size_t) { return index; };
  }
};

TEST_F(Waypoints, EverySimplePathLeadsFromTheStartToTheDestination) {
  EXPECT_EQ(c->PathCount(*a), 2u);
  EXPECT_EQ(c->PathCount(*d), 2u);  // d-c and d-b-c
  std::set<std::string> seen;
  for (size_t i = 0; i < 2; ++i) seen.insert(Names(c->GetPath(a, Pick(i))));
  EXPECT_EQ(seen, (std::set<std::string>{"abc", "abdc"}));
  // An index past the candidates is held to the last one.
  EXPECT_EQ(Names(c->GetPath(a, Pick(99))), Names(c->GetPath(a, Pick(1))));
  EXPECT_EQ(Names(c->GetPath(c, Pick(0))), "c");

  log.ExpectErrors(1);
  EXPECT_TRUE(c->GetPath(e, Pick(0)).empty());
}

TEST_F(Waypoints, TheWandererWalksItsPathAtItsSpeedAndPicksAgainOnArrival) {
  auto walker = SceneObject::Create("Counselor")->AddComponent<CouncelorPathFinder>();
  walker->_allPoints = {c};
  walker->Current = a;
  walker->random = Pick(0);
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

}  // namespace
}  // namespace orbisk
