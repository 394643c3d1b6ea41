// The kingdom map: entering it from the city shows the ground, the player's city and the kingdom's rim after the
// subscription to the 60 × 40 cells around it, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "map/controllers/map_view_background_controller.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/view/map_root.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

class MapJourney : public Journey {};

TEST_P(MapJourney, EntersTheMapAndSeesTheGroundAndThePlayersCity) {
  Player player = SignIn(GetParam());
  Game::Manager().SwitchState(GameState::Kingdom);
  player.Wait(3s);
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

ORBISK_JOURNEY_KINDS(MapJourney);

}  // namespace
}  // namespace orbisk::journeys
