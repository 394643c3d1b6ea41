// The mini-map's geometry, gestures and markers: cells to picture points and back (the far edges kept on the map),
// the tap sequence (a click after the delay, a double tap's zoom, a drag's cancel, nothing once closed), the wheel's
// step, and markers that a filter hides taking no taps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "screens/minimap/minimap_object.h"
#include "screens/minimap/minimap_scroll_rect.h"
#include "screens/minimap/minimap_tab.h"
#include "screens/minimap/trapeze_bound.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using Type = KingdomCellObjectType;

KingdomLocation Cell(std::int32_t x, std::int32_t y) {
  KingdomLocation cell;
  cell.X = x;
  cell.Y = y;
  return cell;
}

// A rectangle of 512 × 1024 units around the origin.
const Trapeze kRectangle{{-256, 512}, {256, 512}, {256, -512}, {-256, -512}};
// Its top side half as long as its bottom side.
const Trapeze kTrapeze{{-150, 400}, {150, 400}, {300, -400}, {-300, -400}};

// The rectangle has one unit per cell, so results can be read off directly: rows grow downwards
// while y grows upwards, which puts cell (0, 0) at the top left corner and (256, 512) at the
// origin.
TEST(MiniMapTrapeze, MapsCellsToPointsAndBack) {
  const Rect box = kRectangle.SquareBounds();
  EXPECT_EQ(kRectangle.KingdomLocationToLocalPos(Cell(0, 0), box), (Vector2{-256, 512}));
  EXPECT_EQ(kRectangle.KingdomLocationToLocalPos(Cell(256, 512), box), (Vector2{0, 0}));
  EXPECT_EQ(kRectangle.LocalPosToKingdomLocation({0, 0}), Cell(256, 512));

  const Rect trapezeBox = kTrapeze.SquareBounds();
  // A point is turned back into whole columns and rows, so on the slanted shape the round trip may
  // miss by one cell. The cells are spread towards the edges, where the slant has the most effect.
  for (const auto& cell : {Cell(0, 0), Cell(17, 900), Cell(256, 512), Cell(500, 3), Cell(300, 1000)}) {
    const Vector2 point = kTrapeze.KingdomLocationToLocalPos(cell, trapezeBox);
    const KingdomLocation back = kTrapeze.LocalPosToKingdomLocation(point);
    EXPECT_NEAR(back.X, cell.X, 1) << cell.X << ", " << cell.Y;
    EXPECT_NEAR(back.Y, cell.Y, 1) << cell.X << ", " << cell.Y;
  }
}

// Each axis is held to the map by itself, so a point off to one side keeps its other coordinate.
// At x = 256 the plain result would be column 512, which does not exist and becomes 511.
TEST(MiniMapTrapeze, PointsOffThePictureStayOnTheMap) {
  struct Case {
    Vector2 point;
    KingdomLocation cell;
  };
  const Case cases[] = {
      {{-400, 0}, Cell(0, 512)},       // left of the left side
      {{0, 900}, Cell(256, 0)},        // above the top side
      {{256, 0}, Cell(511, 512)},      // on the right side: the last column, not one past it
      {{0, -512}, Cell(256, 1023)},    // on the bottom side: the last row
      {{900, -900}, Cell(511, 1023)},  // beyond the bottom right corner
  };
  for (const auto& c : cases)
    EXPECT_EQ(kRectangle.LocalPosToKingdomLocation(c.point), c.cell) << c.point.x << ", " << c.point.y;
}

// The width runs evenly from 300 at the top, y = 400, to 600 at the bottom, y = -400, so halfway
// it is 450. Past either side it keeps that side's width and does not go on growing or shrinking.
TEST(MiniMapTrapeze, WidthFollowsTheHeightBetweenTheSides) {
  EXPECT_FLOAT_EQ(kTrapeze.WidthAtHeight(-400), 600);
  EXPECT_FLOAT_EQ(kTrapeze.WidthAtHeight(400), 300);
  EXPECT_FLOAT_EQ(kTrapeze.WidthAtHeight(0), 450);
  EXPECT_FLOAT_EQ(kTrapeze.WidthAtHeight(-2000), 600);
  EXPECT_FLOAT_EQ(kTrapeze.WidthAtHeight(2000), 300);
}

// A scroll view whose touches the test sets.
class TestScrollRect : public MiniMapScrollRect {
 public:
  // Stays 0 unless a test changes it.
  int touches = 0;

 protected:
  // Replacing the touch and screen queries makes the gestures independent of the machine. The size
  // repeats the stage's 800 × 1000 in MiniMapGestures, so change both together.
  int TouchCount() const override { return touches; }
  Vector2 GetTouch(int) const override { return {}; }
  float ScreenHeight() const override { return 1000; }
  Vector2 ScreenSize() const override { return {800, 1000}; }
};

// Holds a live scroll view and counts what it reports: the steps of its zooms and the number of
// its clicks. The stage comes before the object because the object is created on it.
struct MiniMapGestures : ::testing::Test {
  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 1000, .dpi = 96, .processorCount = 4}};
  engine::Handle<engine::SceneObject> object = engine::SceneObject::CreateRect("MiniMap");
  engine::Handle<TestScrollRect> view = object->AddComponent<TestScrollRect>();
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal(), "Test");
  std::vector<float> zooms;
  int clicks = 0;

  MiniMapGestures() {
    // The waits in the tests are chosen around this value: 0.1 and 0.2 s fall inside the delay,
    // 0.4 and 0.5 s beyond it.
    view->_maxDoubleTapDelay = 0.3f;
    view->onScrollAction.AddListener(owner.Lifetime(), [this](float step, Vector2) { zooms.push_back(step); });
    view->onClickAction.AddListener(owner.Lifetime(), [this](const engine::PointerEvent&) { ++clicks; });
  }
  // Moves the stage in frames of 1/30 s, so half a second takes 15 frames. The delay of a click is
  // counted only while the stage steps.
  void Wait(double seconds) {
    for (int frame = 0; frame < seconds * 30; ++frame) stage.Step(1.0 / 30);
  }
  // Press and release share one event and no time passes between them, so this cannot be taken for
  // a drag.
  void Tap() {
    engine::PointerEvent event;
    event.pointerId = 0;
    view->OnPointerDown(event);
    view->OnPointerUp(event);
  }
};

// The click is held back because a second tap might still follow. After 0.2 s it is pending, after
// 0.4 s the 0.3 s are over, it fires once, and the tap count returns to 0 for the next sequence.
TEST_F(MiniMapGestures, ATapClicksOnlyOnceTheDelayHasPassed) {
  Tap();
  Wait(0.2);
  EXPECT_EQ(clicks, 0);
  Wait(0.2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view->TapCount(), 0);
  EXPECT_TRUE(zooms.empty());
}

// The second tap arrives after 0.1 s and turns the pair into one zoom step. The wait of 0.5 s
// afterwards shows that the click was dropped and not merely late.
TEST_F(MiniMapGestures, ADoubleTapZoomsInOneStepAndDoesNotClick) {
  Tap();
  Wait(0.1);
  Tap();
  Wait(0.5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(zooms, std::vector<float>{MiniMapScrollRect::DoubleTapStep});
  // A second tap after the delay starts a sequence of its own.
  Tap();
  // At 0.4 s the first tap has already clicked, so the next one cannot pair with it and clicks as
  // well. The zoom above must leave nothing behind that would pair with the first of these taps.
  Wait(0.4);
  Tap();
  Wait(0.4);
  EXPECT_EQ(clicks, 2);
}

// The release at the end of a drag looks just like that of a tap, so the drag itself has to rule
// out the click. The wait outlasts the delay in case one was left pending.
TEST_F(MiniMapGestures, ADragCancelsTheClick) {
  engine::PointerEvent event;
  event.pointerId = 0;
  view->OnPointerDown(event);
  view->OnBeginDrag(event);
  view->OnDrag(event);
  view->OnPointerUp(event);
  Wait(0.5);
  EXPECT_EQ(clicks, 0);
}

TEST_F(MiniMapGestures, NoClickReachesAClosedWindow) {
  Tap();
  // Closing falls between the tap and the end of the delay. The pending click must be discarded at
  // that point, not kept for the time the window opens again.
  object->SetActive(false);
  Wait(0.5);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(view->ClickPending());
}

// The wheel's range from -1 to 1 is stretched evenly over -0.025 to 0.05, so a step in is twice a
// step out. A delta of 0 lands in the middle, at 0.0125, and is still reported.
TEST_F(MiniMapGestures, TheWheelStepsAreRemapped) {
  for (const float y : {1.0f, -1.0f, 0.0f}) {
    engine::PointerEvent event;
    event.scrollDelta = {0, y};
    view->OnScroll(event);
  }
  // Ends the test if a step is absent, as the lines below index the vector.
  ASSERT_EQ(zooms.size(), 3u);
  EXPECT_FLOAT_EQ(zooms[0], 0.05f);
  EXPECT_FLOAT_EQ(zooms[1], -0.025f);
  EXPECT_FLOAT_EQ(zooms[2], 0.0125f);
}

struct MiniMapMarkers : ::testing::Test {
  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 1000, .dpi = 96, .processorCount = 4}};

  // Builds a marker with its image on a child object. The image is assigned before Init, so that
  // it is in place when the info is applied.
  engine::Handle<MiniMapObject> Marker(MiniMapObjectInfo info) {
    auto root = engine::SceneObject::CreateRect("Marker");
    auto image = engine::SceneObject::CreateRect("Image");
    image->SetParent(root);
    auto marker = root->AddComponent<MiniMapObject>();
    marker->_image = image->AddComponent<engine::ui::Image>();
    marker->Init(Lifetime::Eternal(), std::move(info));
    return marker;
  }
};

// A marker takes taps only if its filter shows it and it is opaque. The player's city starts out
// opaque, while a watch tower's find stays transparent until DoAlpha raises it to 1.
TEST_F(MiniMapMarkers, OnlyShownOpaqueMarkersTakeTaps) {
  auto city = Marker({.location = Cell(10, 20), .type = Type::UserCity, .userCityRelation = UserCityRelation::My});
  EXPECT_TRUE(city->TakesTaps());
  auto found = Marker({.location = Cell(11, 21), .type = Type::Monster, .isWatchTowerObject = true});
  EXPECT_FALSE(found->TakesTaps());
  found->DoAlpha(1, true, false);
  EXPECT_TRUE(found->TakesTaps());
  // Filtered out, it takes none, also when a zoom asks it to show again.
  found->SetShown(false);
  EXPECT_FALSE(found->TakesTaps());
  // The filter outranks the request: the alpha stays at 0 although 1 is asked for. Showing the
  // marker again below is enough to bring it back, without another DoAlpha.
  found->DoAlpha(1, true, true);
  EXPECT_FALSE(found->TakesTaps());
  EXPECT_EQ(found->_image->GetColor().a, 0);
  found->SetShown(true);
  EXPECT_TRUE(found->TakesTaps());
}

// An object's type is not enough to tell the filters apart. Field and lair are both resource
// generators, and the lair flag moves the second from Resources to MonsterLairs. A city belongs to
// none of the six filters.
TEST(MiniMapFilters, EachFilterSelectsItsKindAlone) {
  using S = MiniMapSortingType;
  const MiniMapObjectInfo field{.type = Type::ResourceGenerator,
                                .generatorType = KingdomCellGeneratorType::WoodGenerator};
  const MiniMapObjectInfo lair{.type = Type::ResourceGenerator, .isMonsterLair = true};
  const MiniMapObjectInfo satellite{.type = Type::SatelliteCity, .userCityRelation = UserCityRelation::My};
  const MiniMapObjectInfo city{.type = Type::UserCity, .userCityRelation = UserCityRelation::My};
  const MiniMapObjectInfo ruinField{.type = Type::RuinResourceGenerator};
  EXPECT_TRUE(MiniMapTab::Selects(S::Resources, field));
  EXPECT_FALSE(MiniMapTab::Selects(S::Resources, lair));
  EXPECT_TRUE(MiniMapTab::Selects(S::MonsterLairs, lair));
  EXPECT_TRUE(MiniMapTab::Selects(S::Satellites, satellite));
  EXPECT_TRUE(MiniMapTab::Selects(S::RuinResource, ruinField));
  for (const auto type : {S::Resources, S::Monsters, S::Ruins, S::Satellites, S::MonsterLairs, S::RuinResource})
    EXPECT_FALSE(MiniMapTab::Selects(type, city)) << EnumName(type);
  // The lair flag decides the icon as well. Without it the icon follows the generator's type.
  EXPECT_EQ(MiniMapObject::SpriteNameOf(lair), "minimap_icon_monster_nest");
  EXPECT_EQ(MiniMapObject::SpriteNameOf(field), "minimap_icon_wood");
}

}  // namespace
}  // namespace orbisk
