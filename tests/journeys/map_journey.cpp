// The kingdom map: entering it from the city shows the ground, the player's city and the kingdom's rim after the
// subscription to the 60 × 40 cells around it, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/client_loop.h"
#include "app/game_scenes.h"
#include "app/game_setup.h"
#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "map/controllers/map_view_background_controller.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/view/map_root.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/fades/swap_scene_screen.h"
#include "ui/theme/atlas_sprites.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

class MapJourney : public Journey {};

TEST_P(MapJourney, EntersTheMapAndSeesTheGroundAndThePlayersCity) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager() && root->ViewManager()->Loaded());
  const auto& calls = player.Calls();
  EXPECT_EQ(std::ranges::count(calls, "GetKingdomObjects"), 1);
  auto& map = Game::State().MapManager().Context();
  const auto& area = map.CurrentKingdom().Grid().SubscribeArea();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->Width, 60);
  EXPECT_EQ(area->Height, 40);
  auto* context = root->ViewManager()->ViewContext();
  const auto& city = map.User().Location();
  ASSERT_TRUE(city);
  EXPECT_TRUE(context->Get<MapViewCellController>()->Get(MapPoint(*city))) << "the player's city is drawn";
  EXPECT_GT(context->Get<MapViewBackgroundController>()->Tiles(), 0u) << "on the ground";
  player.Picture("Kingdom");
}

// The switch's cover opens on the map only once its view shows the cells around the player and the sprite pages
// that its first frames asked for have been read: no frame drawn with the map showing through draws from a page
// still on its way.
TEST_P(MapJourney, TheMapShowsThroughTheCoverWithItsPictures) {
  Player player = SignIn(GetParam());
  AtlasSprites* art = player.Loop().Game()->Scenes().Art();
  ASSERT_TRUE(art);
  auto cover = player.Stage().FindObjectOfType<SwapSceneScreen>(engine::Inactive::Include);
  ASSERT_TRUE(cover);
  EXPECT_TRUE(cover->Object().GetComponentInChildren<Panel>(engine::Inactive::Include))
      << "the cover is the login scene's bundle's template, not the ink made in its absence";
  player.Loop().drawing = true;
  Game::Manager().SwitchState(GameState::Kingdom);
  int shown = 0;
  for (int frame = 0; frame < 90 && cover->Object().ActiveInHierarchy(); ++frame) {
    player.Frame();
    auto root = player.Stage().FindObjectOfType<MapRoot>();
    auto group = cover->GetComponent<engine::ui::CanvasGroup>();
    if (!root || (cover->Object().ActiveInHierarchy() && (!group || group->Alpha() >= 1))) continue;
    if (shown++ == 0) {
      auto* view = root->ViewManager();
      ASSERT_TRUE(view && view->Loaded()) << "frame " << frame;
      EXPECT_GT(view->ViewContext()->Get<MapViewCellController>()->Cells(), 0u) << "frame " << frame;
      EXPECT_LT(frame, 30) << "the cells and their pages, not the time limit, opened the cover";
    }
    // Nothing is delivered between a frame's drawing and the next frame: what is still read now was then.
    EXPECT_FALSE(art->AwaitedSince(0)) << "frame " << frame;
  }
  player.Loop().drawing = false;
  EXPECT_GT(shown, 0) << "the cover opened";
  EXPECT_FALSE(cover->Object().ActiveInHierarchy());
}

// As in the program's window: the pointer, through the interface's event system, drags the map, the wheel zooms it,
// and where the HUD is the map takes nothing.
TEST_P(MapJourney, ThePointerDragsAndZoomsTheMapWhereTheInterfaceLeavesIt) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager() && root->ViewManager()->Loaded());
  auto view = root->ViewManager()->Template();
  ASSERT_TRUE(view && view->TouchCamera());
  const Vector2 screen = engine::ui::UiContext::Of(player.Stage()).Viewport();
  const Vector2 middle = screen * 0.5f;
  engine::InputInjector input(player.Stage());

  const Vector2 start = view->CameraPosition();
  input.Drag(middle, middle + Vector2{-screen.x / 4, screen.y / 8}, 12, 0, 1.0 / 60);
  player.Frames(2);
  const Vector2 dragged = view->CameraPosition();
  EXPECT_GT(dragged.x, start.x + 1) << "dragging left moves the view east";
  EXPECT_NE(dragged.y, start.y);

  player.Wait(2s);  // the glide ends
  const float zoom = view->Zoom();
  input.Wheel(middle, {0, 3});
  player.Frames(2);
  EXPECT_LT(view->Zoom(), zoom) << "the wheel away from the player zooms in";

  // Over the HUD's top bar the map neither drags nor zooms.
  const Vector2 rest = view->CameraPosition();
  const float zoomed = view->Zoom();
  const Vector2 bar{middle.x, screen.y * 0.96f};
  input.Wheel(bar, {0, 3});
  input.Drag(bar, bar + Vector2{screen.x / 4, -screen.y / 2}, 12, 0, 1.0 / 60);
  player.Frames(2);
  EXPECT_EQ(view->Zoom(), zoomed);
  EXPECT_EQ(view->CameraPosition().x, rest.x);
}

ORBISK_JOURNEY_KINDS(MapJourney);

}  // namespace
}  // namespace orbisk::journeys
