// The player's bookmarks on the kingdom map: made from a cell's popup up to the limit the boosts give, the one more
// refused, listed and filtered by colour, kept by the server over a new login, shown in the popup of a marked cell
// and jumped to from the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "protocol/messages.h"
#include "state/map/map_bookmark_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/frames/bookmark_popup_info.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/markers_navigation.h"

namespace orbisk::journeys {
namespace {

// The starter city's boost of landmark places.
constexpr int kLimit = 5;

class MarkersJourney : public Journey {
 protected:
  Player OnTheMap() {
    Player player = SignIn(GetParam());
    ShowMap(player);
    return player;
  }
  static void ShowMap(Player& player) { player.ShowKingdom(); }

  static MapBookmarkManager& Bookmarks() { return Game::State().MapManager().Context().Bookmark(); }
  static KingdomLocation Near(std::int32_t dx, std::int32_t dy) {
    KingdomLocation location = *Game::State().MapManager().Context().User().Location();
    location.X += dx;
    location.Y += dy;
    return location;
  }
  static MapViewManager* View() {
    auto root = engine::Stage::Current().FindObjectOfType<MapRoot>(engine::Inactive::Include);
    return root ? root->ViewManager() : nullptr;
  }

  // Selects the cell and opens its popup, as a tap on the map does.
  static void OpenCell(Player& player, const KingdomLocation& location) {
    ASSERT_TRUE(View());
    View()->SelectedCell = location;
    ASSERT_TRUE(KingdomNavigation::OpenMapObject(location));
    player.Frames(12);
  }

  // From the cell's popup: the bookmark button, a colour, a comment, and the save.
  static void Mark(Player& player, const KingdomLocation& cell, const std::string& colour, const std::string& comment) {
    OpenCell(player, cell);
    player.Tap("bookmark");
    player.Frames(12);
    player.Tap("Marker" + colour);
    player.Tap("comment");
    player.Type(comment);
    player.Tap("Save");
    player.Wait(1s);
  }
};

TEST_P(MarkersJourney, BookmarksUpToTheLimitStayOverANewLoginAndTakeThePlayerThere) {
  Player player = OnTheMap();

  // An empty list first.
  ASSERT_TRUE(MarkersNavigation::Open());
  player.Frames(12);
  EXPECT_TRUE(player.Sees("No bookmarks here"));
  EXPECT_TRUE(player.Sees("0/5"));
  player.Picture("MarkersEmpty");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  const char* colours[] = {"Red", "Green", "Purple", "Orange", "Blue"};
  for (int i = 0; i < kLimit; ++i) {
    const auto cell = Near(3 + i, 2);
    if (i == 0) {
      OpenCell(player, cell);
      player.Tap("bookmark");
      player.Frames(12);
      player.Picture("MarkerInfoPopUpNew");
      player.Press(engine::keys::kEscape);
      player.Frames(12);
    }
    Mark(player, cell, colours[i], "Camp " + std::to_string(i + 1));
  }
  EXPECT_EQ(Bookmarks().Count(), static_cast<size_t>(kLimit));
  EXPECT_EQ(player.CallsOf("SetMarker"), kLimit);

  // One more is refused before anything is sent.
  OpenCell(player, Near(9, 2));
  {
    auto info = engine::Stage::Current().FindObjectOfType<BookmarkPopupInfo>(engine::Inactive::Include);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->IsLandmarkExist());
    EXPECT_EQ(info->Type(), KingdomMarkerType::Orange);
  }
  player.Tap("bookmark");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("You keep as many bookmarks as you may"));
  EXPECT_TRUE(player.Sees("0"));
  player.Picture("MarkerInfoPopUpFull");
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("SetMarker"), kLimit);

  // The popup of a marked cell shows its bookmark; its button opens it with the comment.
  const auto pin = [] {
    return engine::Stage::Current().FindObjectOfType<BookmarkPopupInfo>(engine::Inactive::Include);
  };
  OpenCell(player, Near(4, 2));
  ASSERT_TRUE(pin());
  EXPECT_TRUE(pin()->IsLandmarkExist());
  EXPECT_EQ(pin()->Type(), KingdomMarkerType::Green);
  player.Picture("MarkedCellPopUp");
  player.Tap("bookmark");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Camp 2"));
  player.Picture("MarkerInfoPopUp");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  // A new login: the server still has them.
  player.Restart();
  ShowMap(player);
  ASSERT_EQ(Bookmarks().Count(), static_cast<size_t>(kLimit));
  ASSERT_TRUE(MarkersNavigation::Open());
  player.Frames(12);
  for (int i = 0; i < kLimit; ++i) EXPECT_TRUE(player.Sees("Camp " + std::to_string(i + 1))) << i;
  player.Picture("Markers");

  // A colour filtered out leaves the others; all of them on again lists every one.
  player.Tap("MarkerRed");
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Camp 1"));
  EXPECT_TRUE(player.Sees("Camp 2"));
  player.Tap("All");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("Camp 1"));
  player.Tap("All");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("No bookmarks here"));
  player.Tap("MarkerBlue");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("Camp 5"));
  EXPECT_FALSE(player.Sees("Camp 4"));

  // The jump closes the list and puts the map on the bookmark.
  player.Tap("go");
  player.Wait(2s);
  ASSERT_TRUE(View());
  const auto target = Near(7, 2);
  EXPECT_EQ(View()->Position(), MapPoint(target));
  EXPECT_FALSE(player.Sees("Camp 5"));
}

ORBISK_JOURNEY_KINDS(MarkersJourney);

}  // namespace
}  // namespace orbisk::journeys
