// The map's view over a scripted server: what a showing asks for and shows, the camera's signals, the area
// requests while dragging with unanswered replies, the cells and decor that follow the camera, the ground tiles,
// the locked cells, the banners and the debug outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/world/world_sprite.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_background_cell_template.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_background_controller.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/controllers/map_view_look_controller.h"
#include "map/controllers/map_view_request_controller.h"
#include "map/controllers/map_view_test_controller.h"
#include "map/view/map_view_context.h"
#include "map/view/world_viewport.h"
#include "map_view_fixture.h"

namespace orbisk {
namespace {

using T = KingdomCellObjectType;

template <class C>
C& Controller(MapViewManager& view) {
  auto* controller = view.ViewContext()->Get<C>();
  if (!controller) throw InvalidOperationError("no such controller");
  return *controller;
}

KingdomArea LastArea(const ScriptedRpc& rpc) {
  const auto sent = rpc.Sent();
  const auto open = rpc.Open("GetKingdomObjects");
  return *rpc.RequestOf<KingdomArea>("GetKingdomObjects", open - 1);
}

// The camera sees at most 56 × 36 cells, so that the cells grown by two fit the 60 × 40 area asked for.
TEST_F(MapViewTest, AShowingLooksAtTheCityAndAsksOnceForTheAreaAroundIt) {
  SignIn(100, 200);
  auto& view = Show();
  EXPECT_TRUE(view.Loaded());
  EXPECT_EQ(view.KingdomId(), 1);
  const MapPoint looking = Looking();
  EXPECT_LE(std::abs(looking.x - 100), 1);
  EXPECT_LE(std::abs(looking.y - 200), 1);
  EXPECT_EQ(Count("SubscibeVisualNotifications"), 1u);
  EXPECT_EQ(Count("GetKingdomObjects"), 1u);
  EXPECT_EQ(Count("GetAllVisibleMarches"), 1u);
  const auto area = LastArea(rpc);
  EXPECT_EQ(area.Width, 60);
  EXPECT_EQ(area.Height, 40);
  EXPECT_LE(std::abs(area.X + 30 - 100), 2);
  EXPECT_LE(std::abs(area.Y + 20 - 200), 2);

  for (const auto& [width, height] : {std::pair{1600, 900}, std::pair{720, 1280}}) {
    stage.SetScreenSize(width, height);
    Template().SetZoom(Template().MaxZoom());
    Frames(2);
    // A zoom alone keeps the viewport it saw; the next move sees the ground again.
    Template().MoveToImmediately(Template().CameraCenterView());
    const MapViewport seen = Template().GetWorldViewport().ToMap(Map().Converter());
    EXPECT_LE(seen.Width, 56) << width;
    EXPECT_LE(seen.Height, 36) << width;
    EXPECT_GT(seen.Width, 10) << width;
  }
}

TEST_F(MapViewTest, AreasAtTheMapsCornersAndEdgesStayOnTheMap) {
  SignIn();
  auto& view = Show();
  auto& requests = Controller<MapViewRequestController>(view);
  struct Case {
    MapPoint cell;
    const char* where;
  };
  for (const Case& c : {Case{{0, 0}, "top left"}, Case{{511, 0}, "top right"}, Case{{0, 1023}, "bottom left"},
                        Case{{511, 1023}, "bottom right"}, Case{{500, 500}, "right edge"}}) {
    Jump(c.cell);
    requests.RequestArea();
    const auto area = LastArea(rpc);
    EXPECT_GE(area.X, 0) << c.where;
    EXPECT_GE(area.Y, 0) << c.where;
    EXPECT_LE(area.X + area.Width, 512) << c.where;
    EXPECT_LE(area.Y + area.Height, 1024) << c.where;
    EXPECT_TRUE(area.X + area.Width == 512 || area.Width == 60) << c.where;
    if (c.cell.x == 0 && c.cell.y == 0)
      EXPECT_EQ((std::array{area.X, area.Y, area.Width, area.Height}), (std::array{0, 0, 60, 40}));
    const auto tiles = Controller<MapViewBackgroundController>(view).Tiles();
    Frames(2);
    EXPECT_GT(Controller<MapViewBackgroundController>(view).Tiles(), 0u) << c.where << tiles;
  }
  const auto sent = Count("GetKingdomObjects");
  requests.RequestArea();
  EXPECT_EQ(Count("GetKingdomObjects"), sent) << "the same viewport twice sends once";
}

// A long drag with no reply coming: at most one round of requests a second and one when the camera stops, for the
// area where it stopped; the views made level off, since released ones are reused.
TEST_F(MapViewTest, ADragFarWithSlowRepliesSendsARoundASecondAndOneOnStopping) {
  SignIn(100, 100);
  auto& view = Show();
  for (std::int32_t x = 60; x < 300; x += 3) {
    for (std::int32_t y = 60; y < 160; y += 5) Place(x, y, (x + y) % 2 ? T::ResourceGenerator : T::NPC_Village, 2);
  }
  Frames(2);
  const auto rounds = [&] { return Count("SubscibeVisualNotifications"); };
  const auto before = rounds();
  auto& camera = Camera();
  std::vector<std::size_t> instances;
  const auto& transforms = view.TransformProvider();
  // Four seconds to the east and back, 30 frames a second.
  for (int pass = 0; pass < 2; ++pass) {
    for (int frame = 0; frame < 120; ++frame) {
      const float x = 100 + float(pass == 0 ? frame : 120 - frame) * 1.5f;
      camera.SetTarget(MapViewTemplate::ToEngine({x, 0, -200}));
      Frames(1);
    }
    instances.push_back(transforms.CellTransform()->ChildCount() + transforms.PoolTransform()->ChildCount());
  }
  const auto whileMoving = rounds() - before;
  EXPECT_GE(whileMoving, 4u);
  EXPECT_LE(whileMoving, 9u) << "eight seconds of dragging";
  Frames(3);
  EXPECT_EQ(rounds() - before, whileMoving + 1) << "one more when the camera stops";
  const auto area = LastArea(rpc);
  const MapPoint stop = Looking();
  EXPECT_LE(std::abs(area.X + area.Width / 2 - stop.x), 2) << "the newest area is where the camera stopped";
  EXPECT_LE(instances[1], instances[0]) << "the second pass makes no new views";
  EXPECT_LT(Controller<MapViewCellController>(view).Cells(), 400u);
}

// Away and back before the reply of the far area: the cache will soon hold the far one, so the way back asks again.
TEST_F(MapViewTest, ComingBackBeforeTheFarAreaArrivesAsksForTheNearOneAgain) {
  SignIn(100, 200);
  Show();
  Kingdom().Grid().Update(LastArea(rpc), {});
  Jump({300, 600});
  const auto far = LastArea(rpc);
  EXPECT_GT(far.X, 200);
  Jump({100, 200});
  const auto back = LastArea(rpc);
  EXPECT_LT(back.X, 100) << "the newest area wanted is the near one";
}

TEST_F(MapViewTest, ZoomingAloneRaisesTheZoomAndNoMove) {
  SignIn();
  auto& view = Show();
  Frames(3);
  std::vector<std::string> heard;
  view.SubscribeOnStartMove(game.Lifetime(), [&](const Vector3&) { heard.push_back("start"); });
  view.SubscribeOnMove(game.Lifetime(), [&](const Vector3&) { heard.push_back("move"); });
  view.SubscribeOnStopMove(game.Lifetime(), [&](const Vector3&) { heard.push_back("stop"); });
  view.SubscribeOnZoom(game.Lifetime(), [&](const Vector3&) { heard.push_back("zoom"); });
  const auto before = Template().GetWorldViewport();
  Template().SetZoom(Template().Zoom() + 0.00005f);
  Frames(2);
  EXPECT_TRUE(heard.empty()) << "a change of 0.0001 or less is no zoom";
  Template().SetZoom(Template().MinZoom());
  Frames(3);
  EXPECT_EQ(heard, std::vector<std::string>{"zoom"});
  EXPECT_TRUE(Template().GetWorldViewport().Equals(before)) << "the viewport seen stays until the camera moves";
}

// The model asks again for the area it held whenever the server invalidates it; the view adds nothing then, and
// asks itself only when no area was held.
TEST_F(MapViewTest, AnInvalidatedMapIsAskedForAgainWhileTheCameraRests) {
  SignIn();
  Show();
  const auto area = LastArea(rpc);
  Kingdom().Grid().Update(area, {});
  const auto before = Count("GetKingdomObjects");
  Map().InvalidateKingdom();
  EXPECT_EQ(Count("GetKingdomObjects"), before + 1);
  Kingdom().Grid().UnsubscribeArea();
  Map().InvalidateKingdom();
  EXPECT_EQ(Count("SubscibeVisualNotifications"), 3u) << "asked by the view when nothing was held";
}

TEST_F(MapViewTest, AQuietJumpRaisesNothingAndAnAnimatedMoveStartsMovesAndStops) {
  SignIn();
  auto& view = Show();
  std::vector<std::string> heard;
  view.SubscribeOnStartMove(game.Lifetime(), [&](const Vector3&) { heard.push_back("start"); });
  view.SubscribeOnMove(game.Lifetime(), [&](const Vector3&) { heard.push_back("move"); });
  view.SubscribeOnStopMove(game.Lifetime(), [&](const Vector3&) { heard.push_back("stop"); });
  Template().MoveToImmediately(DVector3Ex::ToVector3(Map().Converter().MapToWorld(MapPoint(150, 300))));
  Frames(3);
  EXPECT_TRUE(heard.empty()) << "the template's own jump is quiet";
  Jump({140, 300});
  EXPECT_EQ(heard, (std::vector<std::string>{"move", "stop"})) << "the manager's is announced as a move that ends";
  heard.clear();
  view.MoveTo({160, 310});
  Frames(40);
  ASSERT_GE(heard.size(), 4u);
  EXPECT_EQ(heard.front(), "start");
  EXPECT_EQ(heard.back(), "stop");
  EXPECT_EQ(std::ranges::count(heard, "start"), 1);
  EXPECT_EQ(std::ranges::count(heard, "stop"), 1);
  EXPECT_EQ(Looking(), MapPoint(160, 310));
}

// The template makes its signals when it wakes: before that a subscription is refused, and a jump tells no one.
TEST(MapViewTemplateTest, BeforeWakingItRefusesSubscribersAndAnnouncesNoJump) {
  MapViewTemplate unwoken;
  const auto lifetime = Lifetimes::Define(Lifetime::Eternal(), "test");
  EXPECT_THROW(unwoken.SubscribeOnMove(lifetime.Lifetime(), [](const Vector3&) {}), InvalidOperationError);
  EXPECT_THROW(unwoken.SubscribeOnFadeIn(lifetime.Lifetime(), [] {}), InvalidOperationError);
  EXPECT_NO_THROW(unwoken.AnnounceJump());
  lifetime.Terminate();
}

// A controller makes its signals when it is set up: before that a subscription is refused.
TEST(MapViewControllerTest, BeforeItIsSetUpItRefusesSubscribers) {
  MapGridLockCellsController unset;
  const auto lifetime = Lifetimes::Define(Lifetime::Eternal(), "test");
  EXPECT_THROW(unset.SubscribeOnAdd(lifetime.Lifetime(), [](const MapPoint&) {}), InvalidOperationError);
  EXPECT_THROW(unset.SubscribeOnLoaded(lifetime.Lifetime(), [] {}), InvalidOperationError);
  lifetime.Terminate();
}

TEST_F(MapViewTest, UnloadedTheViewReportsNowhereAndShowingTheSameKingdomChangesNothing) {
  SignIn();
  auto& view = Show();
  int loads = 0;
  view.SubscribeOnLoad(game.Lifetime(), [&] { ++loads; });
  auto* context = view.ViewContext();
  view.Load(1);
  EXPECT_EQ(view.ViewContext(), context);
  EXPECT_EQ(loads, 0);
  view.Unload();
  EXPECT_FALSE(view.Loaded());
  EXPECT_EQ(view.Position(), MapPoint(-1, -1));
  EXPECT_FALSE(view.Camera());
  EXPECT_TRUE(std::isnan(view.WorldPosition().x));
  EXPECT_EQ(view.KingdomId(), -1);
  EXPECT_FALSE(view.Zoom());
  view.MoveToUser();
  view.Load(2);
  EXPECT_TRUE(view.Loaded());
  EXPECT_EQ(Looking(), MapPoint(256, 512)) << "a foreign kingdom is looked at in its middle";
  EXPECT_TRUE(std::isnan(view.DistanceToUser()));
}

struct Recorder : MapViewController {
  explicit Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
  void Initialize() override { _log.push_back("init " + _name); }
  void OnDispose() override {
    _log.push_back("dispose " + _name);
    Dispose();
  }
  std::vector<std::string>& _log;
  std::string _name;
};
struct First : Recorder {
  using Recorder::Recorder;
};
struct Second : Recorder {
  using Recorder::Recorder;
};

TEST_F(MapViewTest, ControllersStartInOrderAndEndOnceInReverseWhenAnotherKingdomIsShown) {
  SignIn();
  std::vector<std::string> log;
  int made = 0;
  auto services = Services();
  services.controllersFactory = [&] {
    const auto tag = std::to_string(++made);
    std::vector<std::shared_ptr<MapViewController>> list{std::make_shared<First>(log, "old first " + tag),
                                                         std::make_shared<Second>(log, "second " + tag),
                                                         std::make_shared<First>(log, "first " + tag)};
    return list;
  };
  auto& view = Show(services);
  EXPECT_EQ(log, (std::vector<std::string>{"init first 1", "init second 1"})) << "one per class, the later kept";
  view.Load(3);
  EXPECT_EQ(log, (std::vector<std::string>{"init first 1", "init second 1", "dispose second 1", "dispose first 1",
                                           "init first 2", "init second 2"}));
  view.ViewContext()->Dispose();
  view.ViewContext()->Dispose();
  EXPECT_EQ(std::ranges::count_if(log, [](const std::string& l) { return l.starts_with("dispose"); }), 4);
}

TEST_F(MapViewTest, ObjectsAndDecorGetViewsWhileVisibleAndLeaveReleasedThenRemoved) {
  SignIn(100, 200);
  auto& view = ShowWithoutDecor();
  auto& cells = Controller<MapViewCellController>(view);
  auto& decor = Controller<MapViewGridDecorController>(view);
  const std::vector<Point> pair{{1, 0}};
  decor.Add({102, 202}, "Decor/Pine_01", 0, nullptr);
  decor.Add({96, 198}, "Decor/Mountain_01", 0, &pair);
  Place(97, 198, T::UserCity, 3);
  Frames(2);
  EXPECT_TRUE(cells.GetDecor({102, 202}));
  EXPECT_FALSE(cells.GetDecor({96, 198})) << "a footprint with a city on it shows nothing";
  ASSERT_TRUE(cells.Get({97, 198}));
  Place(102, 202, T::NPC_Orcs);
  EXPECT_FALSE(cells.GetDecor({102, 202})) << "an object covers the tree";
  Kingdom().Grid().Remove({102, 202}, true);
  EXPECT_TRUE(cells.GetDecor({102, 202})) << "and the tree comes back when it goes";

  std::vector<std::string> order;
  cells.SubscribeOnRelease(game.Lifetime(), [&](const MapPoint& p) { order.push_back("release " + p.ToString()); });
  cells.SubscribeOnRemoved(game.Lifetime(), [&](const MapPoint& p) { order.push_back("remove " + p.ToString()); });
  Jump({300, 600});
  Frames(1);
  cells.Validate();
  EXPECT_EQ(order, (std::vector<std::string>{"release (97:198)", "remove (97:198)"}));
  EXPECT_FALSE(cells.GetDecor({102, 202}));
}

// A two-cell decor shown for its cell in sight goes when an object lands on its other cell, out of sight, and comes
// back when the object goes.
TEST_F(MapViewTest, ADecorGoesWhenAnObjectLandsOnItsCellOutOfSight) {
  SignIn(100, 200);
  auto& view = ShowWithoutDecor();
  auto& cells = Controller<MapViewCellController>(view);
  auto& decor = Controller<MapViewGridDecorController>(view);
  const MapViewport seen = Controller<MapViewLookController>(view).MapViewport();
  const std::vector<Point> pair{{1, 0}};
  std::vector<Point> footprint;
  MapPoint root{seen.Right() - 1, seen.Top() + 2};
  MapConverter::GetPositions(root, pair, footprint);
  ASSERT_EQ(footprint.size(), 2u);
  const MapPoint outside = MapPoint(footprint[0]) == root ? MapPoint(footprint[1]) : MapPoint(footprint[0]);
  ASSERT_TRUE(seen.Contains(root));
  ASSERT_FALSE(seen.Contains(outside));
  decor.Add(root, "Decor/Mountain_01", 0, &pair);
  Frames(2);
  ASSERT_TRUE(cells.GetDecor(root));
  Place(outside.x, outside.y, T::NPC_Orcs);
  EXPECT_FALSE(cells.Get(outside)) << "the object is out of sight";
  EXPECT_FALSE(cells.GetDecor(root));
  Kingdom().Grid().Remove(outside, true);
  EXPECT_TRUE(cells.GetDecor(root));
}

// The views kept from one move to the next are what a validation from nothing would give for the rectangle seen: a
// view for every cached object in it (and for some of those a cell beyond it, made while they were in it) and one for
// every decor with a cell in it and none covered, each view that comes heard once as added, each that goes once as
// released and then removed, and nothing heard while the rectangle stays.
TEST_F(MapViewTest, CellAndDecorViewsFollowEachMoveAsAFreshValidationWould) {
  SignIn(100, 200);
  auto& view = ShowWithoutDecor();
  auto& cells = Controller<MapViewCellController>(view);
  auto& decor = Controller<MapViewGridDecorController>(view);
  auto& look = Controller<MapViewLookController>(view);
  const MapViewport start = look.MapViewport();
  ASSERT_GT(start.Width, 4);
  // Objects and decor in a band along the rectangle's edges, where a move of a cell or two makes them come and go:
  // an object on every third cell, a tree or a rock on the next, and two-cell mountains across the band.
  const std::vector<Point> pair{{1, 0}};
  const auto inBand = [&](std::int32_t x, std::int32_t y) {
    const bool near = x >= start.Left() - 4 && x < start.Right() + 4 && y >= start.Top() - 4 && y < start.Bottom() + 4;
    const bool deep = x >= start.Left() + 4 && x < start.Right() - 4 && y >= start.Top() + 4 && y < start.Bottom() - 4;
    return near && !deep;
  };
  // The decor comes first, so that objects land on cells of decor already shown, in sight and out of it.
  for (const bool objects : {false, true}) {
    for (std::int32_t x = start.Left() - 4; x < start.Right() + 4; ++x) {
      for (std::int32_t y = start.Top() - 4; y < start.Bottom() + 4; ++y) {
        if (!inBand(x, y)) continue;
        const std::int32_t kind = (x + 2 * y) % 7;
        if (objects && kind == 0) Place(x, y, (x + y) % 2 ? T::NPC_Orcs : T::NPC_Village);
        if (!objects && kind == 2) decor.Add({x, y}, (x + y) % 2 ? "Decor/Pine_01" : "Decor/Rock_01", 0, nullptr);
        if (!objects && kind == 4) decor.Add({x, y}, "Decor/Mountain_01", 0, &pair);
      }
    }
  }
  decor.Remove({start.Left() + 1, start.Top()});
  decor.Add({start.Left() + 1, start.Top()}, "Decor/Pine_01", 0, nullptr);
  Place(start.Left() + 1, start.Top(), T::NPC_Orcs);  // on the tree
  Frames(2);

  using Points = std::set<std::pair<std::int32_t, std::int32_t>>;
  const auto key = [](Point p) { return std::make_pair(p.x, p.y); };
  const auto fresh = [&] {
    const MapViewport seen = look.MapViewport();
    Points objects, decors;
    for (const auto& cell : Kingdom().Grid().GetArea(seen)) objects.insert({cell->X, cell->Y});
    std::vector<Ref<DecorCell>> entries;
    for (const auto& entry : decor.GetArea(seen, entries)) {
      const auto root = DecorCell::Root(entry);
      std::vector<Point> footprint{root->Position()};
      if (root->Offset) MapConverter::GetPositions(root->Position(), *root->Offset, footprint);
      if (std::ranges::none_of(footprint,
                               [&](Point p) { return static_cast<bool>(Kingdom().Grid().Get(MapPoint(p))); })) {
        decors.insert(key(root->Position()));
      }
    }
    return std::make_pair(objects, decors);
  };
  const auto kept = [&] {
    Points objects, decors;
    for (const auto& cell : Kingdom().Grid().GetArea(MapArea{0, 0, 512, 1024})) {
      if (cells.Get(MapPoint(cell->X, cell->Y))) objects.insert({cell->X, cell->Y});
    }
    for (const auto& entry : decor.ToArray()) {
      if (!entry->HasParent() && cells.GetDecor(MapPoint(entry->Position()))) decors.insert(key(entry->Position()));
    }
    EXPECT_EQ(objects.size(), cells.Cells()) << "a view without a cached object";
    EXPECT_EQ(decors.size(), cells.Decors()) << "a decor view without its decor";
    return std::make_pair(objects, decors);
  };
  std::vector<std::pair<std::string, MapPoint>> heard;
  cells.SubscribeOnAdd(game.Lifetime(),
                       [&](const Ref<MapCell>& c) { heard.emplace_back("add", MapPoint(c->X, c->Y)); });
  cells.SubscribeOnRelease(game.Lifetime(), [&](const MapPoint& p) { heard.emplace_back("release", p); });
  cells.SubscribeOnRemoved(game.Lifetime(), [&](const MapPoint& p) { heard.emplace_back("remove", p); });

  const MapPoint home = Looking();
  const auto world = [&](MapPoint cell) { return DVector3Ex::ToVector3(Map().Converter().MapToWorld(cell)); };
  struct Step {
    const char* what;
    MapPoint at;  // where the camera looks next, from where it first looked
    float nudge;  // and a little to the right of it, in world units
    std::function<void()> change;
  };
  const Step steps[] = {
      {"a nudge", {0, 0}, 0.05f, {}},
      {"right", {1, 0}, 0, {}},
      {"further right", {3, 0}, 0, {}},
      {"down", {3, 2}, 0, {}},
      {"an object placed inside, then up", {3, 0}, 0, [&] { Place(start.Left() + 3, start.Top() + 3, T::NPC_Orcs); }},
      {"the object on a tree taken, then left",
       {0, 0},
       0,
       [&] { Kingdom().Grid().Remove(MapPoint(start.Left() + 1, start.Top()), true); }},
      {"right and down", {1, 1}, 0, {}},
      {"diagonally", {-2, 3}, 0, {}},
      {"far away", {200, 400}, 0, {}},
      {"back", {0, 0}, 0, {}},
      {"an object placed far away within the frame",
       {0, 0},
       0.05f,
       [&] {
         Jump({home.x + 200, home.y + 400});
         Place(home.x + 200, home.y + 400, T::NPC_Orcs);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.change) step.change();
    const auto changed = kept();
    heard.clear();
    const Vector3 to = world({home.x + step.at.x, home.y + step.at.y});
    Camera().SetTarget(MapViewTemplate::ToEngine({to.x + step.nudge, 0, to.z}));
    Frames(1);
    const auto after = kept();
    const auto seen = fresh();
    EXPECT_EQ(after.second, seen.second);
    EXPECT_TRUE(std::ranges::includes(after.first, seen.first)) << "an object in sight without its view";
    const MapViewport held = look.MapViewport().Expand(1, MapSize{512, 1024});
    for (const auto& [x, y] : after.first)
      EXPECT_TRUE(held.Contains(MapPoint(x, y)))
          << "a view kept beyond the cell around the rectangle at " << x << "," << y;
    Points added, released, removed;
    for (const auto& [what, p] : heard) {
      auto& into = what == "add" ? added : what == "release" ? released : removed;
      EXPECT_TRUE(into.insert({p.x, p.y}).second) << what << " twice " << p.ToString();
      if (what == "remove") EXPECT_TRUE(released.contains({p.x, p.y})) << "removed unreleased " << p.ToString();
    }
    Points came, went;
    std::ranges::set_difference(after.first, changed.first, std::inserter(came, came.end()));
    std::ranges::set_difference(changed.first, after.first, std::inserter(went, went.end()));
    EXPECT_EQ(added, came);
    EXPECT_EQ(released, went);
    EXPECT_EQ(removed, went);
  }
}

// In the staggered layout the rectangle's edges step out and back by a cell as a pan goes on (its width and height
// alternate as each corner crosses a column): a view that goes at such a step would be made again a frame or two
// later, its label and bar with it. A slow pan over a crowd lets go of the views it leaves behind, and of none that
// come back.
TEST_F(MapViewTest, APanInSmallStepsLetsGoOfNoViewThatComesBack) {
  SignIn(100, 200);
  auto& view = ShowWithoutDecor();
  auto& cells = Controller<MapViewCellController>(view);
  const MapViewport start = Controller<MapViewLookController>(view).MapViewport();
  for (std::int32_t x = start.Left() - 4; x < start.Right() + 12; ++x) {
    for (std::int32_t y = start.Top() - 4; y < start.Bottom() + 10; ++y) Place(x, y, T::NPC_Village);
  }
  Frames(2);
  std::set<std::pair<std::int32_t, std::int32_t>> released;
  int cameBack = 0;
  cells.SubscribeOnRelease(game.Lifetime(), [&](const MapPoint& p) { released.insert({p.x, p.y}); });
  cells.SubscribeOnAdd(game.Lifetime(), [&](const Ref<MapCell>& c) { cameBack += released.contains({c->X, c->Y}); });
  const MapPoint home = Looking();
  const auto world = [&](MapPoint cell) { return DVector3Ex::ToVector3(Map().Converter().MapToWorld(cell)); };
  const Vector3 from = world(home), to = world({home.x + 8, home.y + 5});
  constexpr int kFrames = 120;
  for (int frame = 1; frame <= kFrames; ++frame) {
    const float t = static_cast<float>(frame) / kFrames;
    Camera().SetTarget(MapViewTemplate::ToEngine({from.x + (to.x - from.x) * t, 0, from.z + (to.z - from.z) * t}));
    Frames(1);
  }
  EXPECT_GT(released.size(), 0u) << "the pan left cells behind";
  EXPECT_EQ(cameBack, 0) << "views let go and made again";
}

// The grid shows over a window of the ground around the view while the camera moves: the window stays put while it
// holds the ground seen, so that a slow pan does not cut its pictures again every few frames, and follows a zoom that
// widens the view and a jump; wherever it lies, its pictures fall on the same lattice of the ground.
TEST_F(MapViewTest, TheGridsWindowHoldsTheGroundSeenAndMovesOnlyWhenTheViewLeavesIt) {
  SignIn(100, 200);
  Show();
  engine::WorldSprite& grid = *Template().GridRenderer();
  const auto check = [&](const char* where) {
    const Vector3 at = grid.Transform().LocalPosition();
    const Vector2 size = grid.Size();
    // The ground under the screen's corners as the camera stands (the viewport kept for the cells stays through a
    // zoom).
    const auto camera = Template().Camera();
    if (!camera) ADD_FAILURE() << "no camera " << where;
    const Vector2 screen = camera ? camera->Viewport() : Vector2{};
    for (const Vector2 pixel : {Vector2{0, 0}, Vector2{screen.x, 0}, Vector2{0, screen.y}, screen}) {
      const auto corner = camera ? Template().RaycastGround(camera->ScreenRay(pixel)) : std::nullopt;
      if (!corner) {
        ADD_FAILURE() << "a corner off the ground " << where;
        continue;
      }
      EXPECT_LE(std::abs(corner->x - at.x), size.x / 2) << where;
      EXPECT_LE(std::abs(corner->z - at.z), size.y / 2) << where;
    }
    // Its left edge on an odd column of the lattice, its far edge on an even one.
    EXPECT_EQ(std::fmod(std::abs(at.x - size.x / 2), 2.0f), 1.0f) << where;
    EXPECT_EQ(std::fmod(std::abs(at.z + size.y / 2), 2.0f), 0.0f) << where;
    return at;
  };
  const MapPoint home = Looking();
  const auto world = [&](MapPoint cell) { return DVector3Ex::ToVector3(Map().Converter().MapToWorld(cell)); };
  const Vector3 from = world(home), to = world({home.x + 8, home.y + 5});
  grid.SetEnabled(true);
  Frames(1);
  std::set<std::pair<float, float>> places;
  std::set<std::pair<float, float>> middles;
  constexpr int kFrames = 60;
  for (int frame = 1; frame <= kFrames; ++frame) {
    const float t = static_cast<float>(frame) / kFrames;
    Camera().SetTarget(MapViewTemplate::ToEngine({from.x + (to.x - from.x) * t, 0, from.z + (to.z - from.z) * t}));
    grid.SetEnabled(true);
    Frames(1);
    const Vector3 at = check("in the pan");
    places.insert({at.x, at.z});
    const Vector3 middle = Template().CameraCenterView();
    middles.insert({std::floor(middle.x / 2), std::floor(middle.z / 2)});
  }
  EXPECT_GT(middles.size(), 4u) << "the view's middle crossed the lattice";
  EXPECT_EQ(places.size(), 1u) << "the window moved within a pan that it held";
  // A zoom out where the pan ended is no move, but widens the ground seen.
  Camera().SetZoom(Camera().MaxZoom());
  grid.SetEnabled(true);
  Frames(1);
  check("zoomed out");
  Jump({home.x + 200, home.y + 300});
  grid.SetEnabled(true);
  Frames(1);
  const Vector3 after = check("after a jump");
  EXPECT_FALSE(places.contains({after.x, after.z})) << "the window stayed behind the jump";
}

TEST_F(MapViewTest, AHallSeenBeforeTheHallListShowsThePlainHall) {
  SignIn(100, 200);
  auto& view = Show();
  auto hall = MakeRef<KingdomCellObjectRpc>();
  hall->ObjectType = static_cast<std::int32_t>(T::AllianceHall);
  hall->AllianceHallId = MakeRef<AllianceHallId>();
  Kingdom().Grid().Update(MapPoint(103, 201), hall, true);
  Frames(2);
  auto* cell = Controller<MapViewCellController>(view).Get({103, 201});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->RequestedName(), std::optional<std::string>("Prefabs/AllianceHalls/AllianceHall"));
  EXPECT_TRUE(cell->View());
}

TEST_F(MapViewTest, TheDecorGridPlacesAndTakesAwayWholeFootprints) {
  SignIn();
  auto& view = ShowWithoutDecor();
  auto& decor = Controller<MapViewGridDecorController>(view);
  std::vector<std::string> heard;
  decor.SubscribeOnAdded(game.Lifetime(),
                         [&](const Ref<DecorCell>& d) { heard.push_back("add " + d->Position().ToString()); });
  decor.SubscribeOnRemoved(game.Lifetime(), [&](const MapPoint& p) { heard.push_back("remove " + p.ToString()); });
  decor.Add({10, 10}, "Decor/Rock_01", 0, nullptr);
  decor.Add({10, 10}, "Decor/Pine_01", 0, nullptr);
  EXPECT_FALSE(decor.Get(10, 10)) << "a different decor only clears the cell";
  decor.Add({10, 10}, "Decor/Pine_01", 0, nullptr);
  EXPECT_EQ(*decor.Get(10, 10)->Template, "Decor/Pine_01");
  const std::vector<Point> footprint{{1, 0}, {0, 1}, {1, 1}};
  decor.Add({511, 5}, "Decor/Mountain_01", 0, &footprint);
  EXPECT_FALSE(decor.Get(511, 5)) << "a footprint past the edge changes nothing";
  decor.Add({20, 20}, "Decor/Mountain_01", 0, &footprint);
  ASSERT_TRUE(decor.Get(21, 20));
  EXPECT_EQ(decor.Get(21, 20)->Parent->Position(), Point(20, 20));
  decor.Remove({21, 21});
  for (const Point p : {Point{20, 20}, Point{21, 20}, Point{20, 21}, Point{21, 21}})
    EXPECT_FALSE(decor.Get(p)) << p.ToString();
  EXPECT_EQ(heard.back(), "remove (20:20)");
  EXPECT_FALSE(decor.Get(-1, 3));

  log.ExpectErrors(1);
  bool loaded = false;
  decor.SubscribeOnLoaded(game.Lifetime(), [&] { loaded = true; });
  decor.TakeGrid(std::make_shared<DecorGrid>(10, 10));
  EXPECT_TRUE(loaded) << "a grid smaller than the map still loads, empty";
  EXPECT_EQ(decor.Size().Width, 512);
  std::vector<Ref<DecorCell>> around;
  EXPECT_TRUE(decor.GetArea({500, 1000, 40, 40}, around).empty()) << "and is never read past its end";
}

TEST_F(MapViewTest, LockedCellsComeFromTheFileAndAGridOfAnotherSizeLocksNothing) {
  SignIn();
  auto& view = Show();
  auto& lockCells = Controller<MapGridLockCellsController>(view);
  PumpUntil([&] { return lockCells.Loaded(); });
  EXPECT_TRUE(lockCells.IsLocked(0, 0)) << "the sample map's rim";
  std::vector<std::string> heard;
  lockCells.SubscribeOnAdd(game.Lifetime(), [&](const MapPoint&) { heard.push_back("add"); });
  lockCells.SubscribeOnChange(game.Lifetime(), [&](const MapPoint&) { heard.push_back("change"); });
  lockCells.UnLock({11, 20});
  lockCells.Lock({11, 20});
  lockCells.Lock({11, 20});
  lockCells.Lock({10, 21});
  EXPECT_EQ(heard, (std::vector<std::string>{"add", "change", "add", "change"}));
  std::vector<MapPoint> locked;
  lockCells.GetArea({10, 20, 2, 2}, locked);
  EXPECT_EQ(locked, (std::vector<MapPoint>{{10, 21}, {11, 20}}));
  bool called = false;
  lockCells.SubscribeOnLoaded(game.Lifetime(), [&] { called = true; });
  EXPECT_TRUE(called);

  log.ExpectErrors(1);
  lockCells.TakeGrid(std::make_shared<BitArea>(10, 10));
  EXPECT_FALSE(lockCells.IsLocked(300, 900)) << "a grid that does not fit the map is not read past its end";
}

TEST_F(MapViewTest, GroundTilesFollowTheCameraAndAreReused) {
  SignIn(100, 200);
  auto& view = Show();
  auto& ground = Controller<MapViewBackgroundController>(view);
  const auto& transforms = view.TransformProvider();
  const auto shown = ground.Tiles();
  ASSERT_GT(shown, 0u);
  const MapPoint looking = Looking();
  EXPECT_TRUE(ground.Tile(MapBackgroundConverter::ToMap(DVector3Ex::ToVector3(Map().Converter().MapToWorld(looking)))));
  const auto tiles = [&] {
    std::size_t count = transforms.BackgruoundsTransform()->ChildCount();
    for (const auto& parked : transforms.PoolTransform()->Children())
      count += parked->GetComponent<MapBackgroundCellTemplate>() ? 1 : 0;
    return count;
  };
  std::vector<std::size_t> made;
  for (int pass = 0; pass < 2; ++pass) {
    for (int step = 0; step < 40; ++step) {
      const float x = 100.0f + float((step < 20 ? step : 40 - step) * 10);
      Camera().SetTarget(MapViewTemplate::ToEngine({x, 0, -400}));
      Frames(1);
    }
    Frames(2);
    made.push_back(tiles());
    EXPECT_LE(transforms.BackgruoundsTransform()->ChildCount(), shown + 4) << "only what the camera sees is shown";
  }
  EXPECT_EQ(made[1], made[0]) << "a second pass over the same ground reuses every tile";
  Jump({0, 0});
  Frames(2);
  EXPECT_TRUE(ground.Tile({0, 0})) << "the margin beyond the map's corner";
}

// The ground's tiles come in two sets, the tiled one for an OpenGL ES 2 device; the template's marker sleeps, and a
// camera angle set in the template tilts the camera with the zoom, at once on a jump.
TEST_F(MapViewTest, TheGroundSetFitsTheDeviceAndTheCameraTiltsWithTheZoom) {
  SignIn();
  Show();
  const auto plain = Template().BackgroundTemplates();
  ASSERT_FALSE(plain.empty());
  auto device = stage.Device();
  device.graphicsDevice = engine::GraphicsDeviceType::OpenGLES2;
  stage.SetDevice(device);
  EXPECT_NE(Template().BackgroundTemplates(), plain);
  EXPECT_EQ(Template().BackgroundTemplates().size(), plain.size());
  ASSERT_TRUE(Template().Target());
  EXPECT_FALSE(Template().Target()->ActiveSelf());

  auto angle = Template().CameraAngle();
  ASSERT_TRUE(angle) << "the map's template carries one";
  angle->pitchAtMinZoom = 40;
  angle->pitchAtMaxZoom = 60;
  Template().SetZoom(Template().MaxZoom());
  Template().MoveToImmediately(Template().CameraCenterView());
  EXPECT_FLOAT_EQ(Camera().View().pitch, 60);
  Template().SetZoom(Template().MinZoom());
  Frames(1);
  EXPECT_FLOAT_EQ(Camera().View().pitch, 40);
}

// Moves 400 ms apart ask once a second, and once more when the camera stops.
TEST_F(MapViewTest, CameraMoveRequestsAreThrottledAndOneFollowsTheStop) {
  SignIn();
  auto& view = Show();
  int requests = 0;
  Controller<MapViewLookController>(view).SubscribeOnCameraMoveRequest(game.Lifetime(),
                                                                       [&](const WorldViewport&) { ++requests; });
  for (int i = 0; i < 3; ++i) {
    Camera().SetTarget(MapViewTemplate::ToEngine({100.0f + float(i), 0, -400}));
    Frames(1, 0.4);
  }
  EXPECT_EQ(requests, 1);
  Frames(1, 0.1);
  EXPECT_EQ(requests, 2) << "the stop right after";
}

TEST_F(MapViewTest, WindowsSwitchThePhonesMapCameraOffAndShadowsSwitchTheKeywords) {
  SignIn();
  TestMapGui gui;
  TestMapSettings settings;
  std::map<std::string, bool> keywords;
  for (const bool pc : {false, true}) {
    auto services = Services();
    services.pcBuild = pc;
    providers.Gui = &gui;
    providers.Settings = &settings;
    services.setShaderKeyword = [&](const char* keyword, bool on) { keywords[keyword] = on; };
    view.reset();
    gui.listeners.clear();
    settings.listeners.clear();
    gui.window = false;
    Show(services);
    gui.window = true;
    gui.Changed();
    EXPECT_EQ(Template().EnableCamera(), pc) << pc;
    EXPECT_EQ(Template().EnableCanvas(), pc) << pc;
    if (Template().Canvas()) EXPECT_EQ(Template().Canvas()->Enabled(), pc) << "the labels' canvas itself";
    gui.window = false;
    gui.Changed();
    EXPECT_TRUE(Template().EnableCamera()) << pc;
  }
  EXPECT_TRUE(keywords["TREE_ANIMATION_ON"] && keywords["GROUND_CLIMATZONE_ON"]);
  EXPECT_FALSE(keywords["TREE_ANIMATION_OFF"] || keywords["GROUND_CLIMATZONE_OFF"]);
  settings.shadows = false;
  settings.Changed();
  EXPECT_TRUE(keywords["TREE_ANIMATION_OFF"] && keywords["GROUND_CLIMATZONE_OFF"]);
  EXPECT_FALSE(keywords["TREE_ANIMATION_ON"] || keywords["GROUND_CLIMATZONE_ON"]);
}

TEST_F(MapViewTest, DebugOutlinesAppearOnlyWhenAsked) {
  SignIn();
  auto& quiet = Show();
  Camera().SetTarget(MapViewTemplate::ToEngine({120, 0, -300}));
  Frames(3);
  EXPECT_FALSE(Controller<MapViewTestController>(quiet).GroundOutline());
  view.reset();
  auto services = Services();
  services.showDebugAreaLines = true;
  auto& loud = Show(services);
  Camera().SetTarget(MapViewTemplate::ToEngine({130, 0, -300}));
  Frames(3);
  auto& outlines = Controller<MapViewTestController>(loud);
  EXPECT_TRUE(outlines.GroundOutline());
  EXPECT_TRUE(outlines.CellsOutline());
  EXPECT_FALSE(outlines.CacheOutline());
  Kingdom().Grid().Update(LastArea(rpc), {});
  EXPECT_TRUE(outlines.CacheOutline());
}

}  // namespace
}  // namespace orbisk
