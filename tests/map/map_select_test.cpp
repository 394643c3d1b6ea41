// Taps on the map and bookmarks: a tap highlights its cell and opens the object's screen through the popup front
// once its highlight is over, taps during a selection are ignored, a locked cell by an alliance hall stands for the
// hall, and bookmarks show markers of their colour on the visible cells.
#include <gtest/gtest.h>

#include <vector>

#include "engine/motion/touch_camera.h"
#include "engine/scene/transform.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_select_component.h"
#include "map/controllers/map_view_select_controller.h"
#include "map/view/map_view_context.h"
#include "map_view_fixture.h"
#include "state/map/game_providers.h"
#include "state/map/map_bookmark_manager.h"

namespace orbisk {
namespace {

// Drives taps and bookmarks through a shown map view and looks at what comes out: the cells this
// provider records, the highlight's point and intensity, and the bookmark views. A tap is made by
// projecting a cell to the screen and pressing and releasing the pointer there. Time passes only
// through the frames a test runs, so the order of taps and frames decides whether a tap is taken
// or ignored.
struct Popups : MapPopupProvider {
  void OpenMapWindow(const KingdomLocation& location) override { opened.push_back(MapPoint(location)); }
  std::vector<MapPoint> opened;
};

struct MapSelectTest : MapViewTest {
  // The popup provider is set before the view is shown, and frames are pumped until the select
  // controller reports itself armed, so a test's first tap is not lost to loading.
  MapViewManager& ShowWithPopups() {
    auto services = Services();
    // The flag is read at the moment of the call, so a test can change it after the view is up.
    services.pointerOverUi = [this] { return overUi; };
    providers.Popups = &popups;
    auto& shown = Show(services);
    PumpUntil([&] { return shown.ViewContext()->Get<MapViewSelectController>()->Armed(); });
    return shown;
  }
  // Press and release fall on the same point, so the gesture has no movement that could make it a
  // drag. The assertion leaves only this helper: a cell the camera cannot project is reported, and
  // the calling test goes on.
  void TapCell(MapPoint cell) {
    const auto world = DVector3Ex::ToVector3(Map().Converter().MapToWorld(cell));
    const auto screen = view->Camera()->WorldToScreen(MapViewTemplate::ToEngine(world));
    ASSERT_TRUE(screen);
    // The pointers of the world's cameras, as the input system hands them on.
    Camera().PointerDown(0, {screen->x, screen->y});
    Camera().PointerUp(0, {screen->x, screen->y});
  }
  MapViewSelectComponent& Highlight() { return *Template().SelectComponent(); }

  Popups popups;
  bool overUi = false;
};

TEST_F(MapSelectTest, ATapHighlightsItsCellAndOpensItsScreenOnceAndTapsMeanwhileAreIgnored) {
  SignIn(100, 200);
  ShowWithPopups();
  const MapPoint cell = Looking();
  TapCell(cell);
  // At 0.1 s the highlight is still lit and no screen has been asked for yet.
  Frames(1, 0.1);
  const auto world = DVector3Ex::ToVector3(Map().Converter().MapToWorld(cell));
  EXPECT_NEAR(Highlight().Point().x, world.x, 1e-4);
  EXPECT_NEAR(Highlight().Point().z, world.z, 1e-4);
  EXPECT_GT(Highlight().Intensity(), 0.5f);
  EXPECT_TRUE(popups.opened.empty());
  // Two more frames make 0.3 s: the highlight has ended and the screen has opened.
  Frames(2, 0.1);
  ASSERT_EQ(popups.opened, std::vector<MapPoint>{cell});
  ASSERT_TRUE(view->SelectedCell);
  EXPECT_EQ(MapPoint(*view->SelectedCell), cell);
  EXPECT_FLOAT_EQ(Highlight().Intensity(), 0.0f);

  // 0.3 s after the first tap: ignored. 0.8 s after it: a second screen.
  TapCell({cell.x + 1, cell.y});
  // These frames run from 0.3 s to 0.8 s, longer than a selection needs, so an ignored tap is also
  // shown not to be kept for later.
  Frames(5, 0.1);
  EXPECT_EQ(popups.opened.size(), 1u);
  TapCell({cell.x + 1, cell.y});
  Frames(4, 0.1);
  EXPECT_EQ(popups.opened.size(), 2u);
}

TEST_F(MapSelectTest, APointerOverTheInterfaceWhenTheHighlightEndsOpensNothing) {
  SignIn(100, 200);
  ShowWithPopups();
  TapCell(Looking());
  Frames(1, 0.1);
  // The tap was already accepted with the pointer free, so the interface must be asked again when
  // the highlight ends.
  overUi = true;
  Frames(10, 0.1);
  EXPECT_TRUE(popups.opened.empty());
  // And a tap over the interface is not taken at all.
  TapCell(Looking());
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(Highlight().Intensity(), 0.0f);
}

TEST_F(MapSelectTest, ALockedCellByAnAllianceHallOpensTheHallAndOtherLockedCellsNothing) {
  SignIn(100, 200);
  auto& shown = ShowWithPopups();
  // An odd x is moved up to the next even one, so 101 becomes 102 while 100 stays; y is kept.
  const MapPoint hall{Looking().x + (Looking().x % 2), Looking().y};
  Place(hall.x, hall.y, KingdomCellObjectType::AllianceHall);
  auto& locks = *shown.ViewContext()->Get<MapGridLockCellsController>();
  const MapPoint beside{hall.x + 2, hall.y};
  // It has the same x as the cell beside the hall, so only the four cells in y decide that it no
  // longer stands for the hall.
  const MapPoint far{hall.x + 2, hall.y + 4};
  locks.Lock(beside);
  locks.Lock(far);
  TapCell(beside);
  Frames(4, 0.1);
  EXPECT_EQ(popups.opened, std::vector<MapPoint>{hall});
  // The screen is the hall's, yet the highlight stays on the cell that was tapped.
  const auto world = DVector3Ex::ToVector3(Map().Converter().MapToWorld(beside));
  EXPECT_NEAR(Highlight().Point().x, world.x, 1e-4);
  Frames(10, 0.1);
  TapCell(far);
  Frames(10, 0.1);
  EXPECT_EQ(popups.opened.size(), 1u);
}

TEST_F(MapSelectTest, BookmarksShowTheirColourWhileVisibleAndFollowTheirChanges) {
  SignIn(100, 200);
  auto& shown = Show();
  auto& bookmarks = *shown.ViewContext()->Get<MapViewBookmarkController>();
  auto mark = [](MapPoint cell, KingdomMarkerType index) {
    auto bookmark = MakeRef<Bookmark>();
    bookmark->Cell = cell;
    bookmark->Index = index;
    return bookmark;
  };
  const MapPoint cell{Looking().x + 2, Looking().y + 1};
  Map().Bookmark().Add(mark(cell, KingdomMarkerType::Green));
  Frames(2);
  ASSERT_NE(bookmarks.Get(cell), nullptr);
  EXPECT_EQ(bookmarks.Get(cell)->RequestedName(), "marker_green");
  ASSERT_TRUE(bookmarks.Get(cell)->View());
  EXPECT_EQ(bookmarks.Get(cell)->View()->Parent(), view->TransformProvider().BookmarkTransform());

  // The cell is the key: a new bookmark object for the same cell replaces the colour of the old
  // one.
  Map().Bookmark().Update(mark(cell, KingdomMarkerType::Purple));
  Frames(2);
  ASSERT_NE(bookmarks.Get(cell), nullptr);
  EXPECT_EQ(bookmarks.Get(cell)->RequestedName(), "marker_purple");

  // Leaving the area drops the marker but not the bookmark, so coming back shows it again in its
  // latest colour.
  Jump({300, 600});
  Frames(2);
  EXPECT_EQ(bookmarks.Get(cell), nullptr);
  Jump({100, 200});
  Frames(2);
  ASSERT_NE(bookmarks.Get(cell), nullptr);
  EXPECT_EQ(bookmarks.Get(cell)->RequestedName(), "marker_purple");

  Map().Bookmark().Remove(cell);
  // No frame runs after the removal, so the marker has to go within the call itself, unlike the
  // additions and changes above.
  EXPECT_EQ(bookmarks.Get(cell), nullptr);
}

}  // namespace
}  // namespace orbisk
