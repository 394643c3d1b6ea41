// Hit testing through nested canvases, groups, clips and filters, and pointers that act at once.
#include <limits>
#include <tuple>

#include "engine/input/event_handlers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace orbisk::engine::ui::testing {
namespace {

// Lets the pointer through a hole: the left half of its object.
class Hole : public Component, public IRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 point) const override {
    Rect r = Transform().WorldRect();
    return point.x >= r.x + r.width / 2;
  }
};

TEST_F(UiTest, HitsFollowDrawingOrderThroughCanvasesGroupsClipsAndFilters) {
  Panel(root, "back", {0, 0, 1000, 500}, Color::White());
  // A nested canvas on a higher layer wins over a later sibling of the root canvas.
  auto nestedObject = Box(root, "nested", {0, 0, 200, 200});
  auto nested = nestedObject->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingLayer(SortingLayer::Popups);
  Panel(nestedObject, "inNested", {0, 0, 100, 100}, Color::White());
  Panel(root, "later", {0, 0, 150, 150}, Color::White());
  // A group that lets the pointer through, with an inner group that ignores it and blocks again.
  auto group = Box(root, "group", {300, 0, 200, 200});
  group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Panel(group, "passThrough", {0, 0, 100, 200}, Color::White());
  auto inner = Box(group, "inner", {100, 0, 100, 200});
  inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  Panel(inner, "blocking", {0, 0, 100, 200}, Color::White());
  // A clip cuts its child's hits to the clip's rectangle.
  auto clip = Box(root, "clip", {600, 0, 100, 100});
  clip->AddComponent<RectClip>();
  Panel(clip, "clipped", {0, 0, 300, 300}, Color::White());
  // A graphic with a hole, and a disabled graphic.
  Panel(root, "holed", {800, 0, 100, 100}, Color::White())->Object().AddComponent<Hole>();
  Panel(root, "off", {800, 200, 100, 100}, Color::White())->SetEnabled(false);

  struct Case {
    Vector2 point;
    const char* expected;
  } cases[] = {
      {{50, 50}, "inNested"}, {{120, 120}, "later"},  {{350, 50}, "back"}, {{450, 50}, "blocking"},
      {{650, 50}, "clipped"}, {{650, 150}, "back"},   {{820, 50}, "back"}, {{880, 50}, "holed"},
      {{850, 250}, "back"},   {{1200, 50}, "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.point), c.expected) << c.point.x << "," << c.point.y;

  // A filter of the event system drops hits by any rule.
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  EventSystem::Of(stage).AddRaycastFilter(owner.Lifetime(),
                                          [](const RaycastHit& hit, Vector2) { return hit.object->Name() != "later"; });
  EXPECT_EQ(HitAt({120, 120}), "back");
  owner.Terminate();
  EXPECT_EQ(HitAt({120, 120}), "later");
}

TEST_F(UiTest, HitsAreTheTargetsThatCoverThePointEachTestedOnItsOwn) {
  // Targets below objects that take no hits, below turned and scaled ones, and beside graphics that take none.
  auto plain = Box(root, "plain", {50, 40, 400, 300});
  plain->Transform().SetLocalScale({1.25f, 1.25f, 1});
  Panel(plain, "a", {0, 0, 120, 80}, Color::White());
  auto b = Panel(plain, "b", {100, 60, 200, 150}, Color::White());
  b->raycastTarget = false;
  auto turned = Box(b->ObjectHandle(), "turned", {40, 20, 100, 100});
  turned->Transform().SetPivot({0.5f, 0.5f});
  turned->Transform().SetLocalRotation(Quaternion::AngleAxis(30, {0, 0, 1}));
  auto c = Panel(turned, "c", {10, 10, 90, 60}, Color::White());
  auto label = Box(root, "label", {500, 100, 300, 80})->AddComponent<Text>();
  label->SetText("label");
  Panel(label->ObjectHandle(), "underLabel", {20, 20, 100, 100}, Color::White());
  auto chain = Box(root, "chain", {600, 250, 200, 200});
  chain->Transform().SetLocalRotation(Quaternion::AngleAxis(-20, {0, 0, 1}));
  auto link = Box(chain, "link", {30, 30, 150, 150});
  link->Transform().SetLocalScale({0.8f, 1.5f, 1});
  Panel(Box(link, "deeper", {10, 0, 120, 120}), "deep", {0, 10, 100, 60}, Color::White());
  Panel(root, "off", {850, 20, 100, 100}, Color::White())->raycastTarget = false;
  Frame();

  // Every target graphic that covers the point by its own transforms, topmost first.
  auto expected = [&](Vector2 point) {
    std::vector<std::string> names;
    const CanvasContents contents = CanvasContents::Fresh(*canvas);
    for (size_t i = contents.nodes.size(); i-- > 0;) {
      const CanvasContents::Node& node = contents.nodes[i];
      for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics; ++g) {
        if (!contents.graphics[g]->raycastTarget || !contents.graphics[g]->Covers(point)) continue;
        names.push_back(node.object->Name());
        break;
      }
    }
    return names;
  };
  auto expectSame = [&](const char* when) {
    int hitPoints = 0;
    for (int column = 0; column * 13 < 1000; ++column) {
      for (int row = 0; row * 11 < 500; ++row) {
        const Vector2 point{static_cast<float>(column * 13) + 0.5f, static_cast<float>(row * 11) + 0.5f};
        std::vector<std::string> names;
        for (const RaycastHit& hit : EventSystem::Of(stage).RaycastAll(point)) names.push_back(hit.object->Name());
        EXPECT_EQ(names, expected(point)) << when << " at " << point.x << "," << point.y;
        hitPoints += names.empty() ? 0 : 1;
      }
    }
    EXPECT_GT(hitPoints, 200) << when;
  };
  expectSame("first");

  // What takes hits is read at each raycast, with no frame between: a target's going and coming, and a graphic
  // over targets that becomes one.
  c->raycastTarget = false;
  b->raycastTarget = true;
  label->raycastTarget = true;
  expectSame("targets changed");
  c->raycastTarget = true;
  turned->Transform().SetLocalRotation(Quaternion::AngleAxis(75, {0, 0, 1}));
  link->Transform().SetAnchoredPosition({-20, 40});
  expectSame("moved");
}

// Notes the presses that reach its object.
class PressLog : public Component, public IPointerDownHandler {
 public:
  std::string* log = nullptr;
  void OnPointerDown(PointerEvent&) override { *log += Object().Name() + " "; }
};

// A press goes to the topmost hit that the filters let through, as RaycastAll orders them, and what lies below a hit
// sure to be on top (a canvas further down, the ground under the interface) is not looked at to find it.
TEST_F(UiTest, APressFindsTheTopHitWithoutLookingBelowIt) {
  std::string presses;
  auto logged = [&](Handle<Image> image) {
    auto log = image->Object().AddComponent<PressLog>();
    log->log = &presses;
    return image;
  };
  logged(Panel(root, "back", {0, 0, 600, 500}, Color::White()));
  auto upperRoot = SceneObject::CreateRect("Upper");
  MakeCanvas(upperRoot, 1000)->SetSortingLayer(SortingLayer::Popups);
  logged(Panel(upperRoot, "front", {0, 0, 300, 500}, Color::White()));
  // The ground under every canvas, as the world's raycaster reports it, counting the raycasts that looked at it.
  auto groundObject = SceneObject::Create("ground");
  groundObject->AddComponent<PressLog>()->log = &presses;
  int looked = 0;
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  auto& events = EventSystem::Of(stage);
  events.AddRaycaster(owner.Lifetime(), [&](Vector2, std::vector<RaycastHit>& hits, const RaycastCovered& covered) {
    if (covered(-1, 0, std::numeric_limits<int>::max())) return;
    ++looked;
    hits.push_back({groundObject, -1, 0, 0, {}});
  });
  Frame();

  struct Case {
    Vector2 point;
    const char* pressed;
    int looked;  // by how many of the press's and the lift's searches the ground was looked at
  } cases[] = {{{100, 250}, "front ", 0}, {{450, 250}, "back ", 0}, {{800, 250}, "ground ", 2}};
  for (const Case& c : cases) {
    presses.clear();
    looked = 0;
    input.Down(c.point);
    input.Up(c.point);
    EXPECT_EQ(presses, c.pressed) << c.point.x;
    EXPECT_EQ(looked, c.looked) << c.point.x;
  }
  // RaycastAll looks at everything.
  looked = 0;
  EXPECT_EQ(events.RaycastAll({100, 250}).size(), 3u);
  EXPECT_EQ(looked, 1);

  // A top hit that a filter drops covers nothing: the canvas below it and then the ground are looked at.
  events.AddRaycastFilter(owner.Lifetime(), [](const RaycastHit& hit, Vector2) {
    return hit.object->Name() != "front" && hit.object->Name() != "back";
  });
  presses.clear();
  looked = 0;
  input.Down({100, 250});
  input.Up({100, 250});
  EXPECT_EQ(presses, "ground ");
  EXPECT_EQ(looked, 2);
  owner.Terminate();
}

// Raycasters are asked from the highest layer they hit down, whatever order they came in: the ground, added before
// a raycaster of the popups' layer, is not looked at under that raycaster's hit.
TEST_F(UiTest, RaycastersAreAskedFromTheTopLayerDown) {
  std::string presses;
  auto groundObject = SceneObject::Create("ground");
  groundObject->AddComponent<PressLog>()->log = &presses;
  auto overlay = SceneObject::Create("overlay");
  overlay->AddComponent<PressLog>()->log = &presses;
  int looked = 0;
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  auto& events = EventSystem::Of(stage);
  events.AddRaycaster(
      owner.Lifetime(),
      [&](Vector2, std::vector<RaycastHit>& hits, const RaycastCovered& covered) {
        if (covered(-1, 0, std::numeric_limits<int>::max())) return;
        ++looked;
        hits.push_back({groundObject, -1, 0, 0, {}});
      },
      -1);
  events.AddRaycaster(owner.Lifetime(), [&](Vector2 screen, std::vector<RaycastHit>& hits, const RaycastCovered&) {
    if (screen.x < 500) hits.push_back({overlay, static_cast<int>(SortingLayer::Popups), 0, 0, {}});
  });
  Frame();
  for (const auto& [x, pressed, searches] : {std::tuple{100.0f, "overlay ", 0}, std::tuple{800.0f, "ground ", 2}}) {
    presses.clear();
    looked = 0;
    input.Down({x, 250});
    input.Up({x, 250});
    EXPECT_EQ(presses, pressed) << x;
    EXPECT_EQ(looked, searches) << x;
  }
  const auto all = events.RaycastAll({100, 250});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.front().object, overlay);
  owner.Terminate();
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
  std::string clicks;
  auto make = [&](const char* name, Rect rect) {
    auto button = Panel(root, name, rect, Color::White())->Object().AddComponent<Button>();
    button->AddClickListener(button->Existence(), [&clicks, name] { clicks += name; });
    return button;
  };
  auto a = make("a", {0, 0, 100, 100});
  auto b = make("b", {200, 0, 100, 100});
  input.Down({50, 50}, 0);
  input.Down({250, 50}, 1);
  EXPECT_TRUE(a->IsPressed());
  EXPECT_TRUE(b->IsPressed());
  EXPECT_TRUE(EventSystem::Of(stage).AnyPointerDown());
  input.Up({250, 50}, 1);
  input.Move({150, 50}, 0);  // finger 0 slides off its button before lifting: no click
  input.Up({150, 50}, 0);
  EXPECT_EQ(clicks, "b");
  EXPECT_FALSE(a->IsPressed());
  EXPECT_FALSE(EventSystem::Of(stage).AnyPointerDown());
}

}  // namespace
}  // namespace orbisk::engine::ui::testing
