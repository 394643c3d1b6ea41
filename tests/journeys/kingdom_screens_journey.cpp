// The kingdom map's popups, played on the map of a signed-in player: moving the city to a free cell (held back
// while an army is out), the popups of every kind of object, and a monster hunted until its cell is free.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "state/map/map_context.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/navigation/kingdom_navigation.h"

namespace orbisk::journeys {
namespace {

class KingdomScreensJourney : public Journey {
 protected:
  // Signs in and shows the kingdom map around the player's city.
  Player OnTheMap() {
    Player player = SignIn(GetParam());
    Game::Manager().SwitchState(GameState::Kingdom);
    player.Wait(3s);
    return player;
  }

  KingdomLocation City() const { return *Game::State().MapManager().Context().User().Location(); }
  KingdomLocation Near(std::int32_t dx, std::int32_t dy) const {
    KingdomLocation location = City();
    location.X += dx;
    location.Y += dy;
    return location;
  }

  void GiveItems(const std::string& id, std::uint64_t count) {
    InventoryItems changed;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      auto& items = owner->State->Inventory->Items;
      auto found = std::ranges::find_if(items, [&](const Ref<InventoryItem>& item) { return item->Itemid == id; });
      if (found == items.end()) {
        items.push_back(MakeRef<InventoryItem>());
        found = std::prev(items.end());
        (*found)->Itemid = id;
      }
      (*found)->Count = count;
      changed.Items.push_back(MakeRef<InventoryItem>(**found));
    });
    Server().Push<sandbox::push::InventoryChanged>(changed);
  }

  // Opens the popup of a cell the way a tap on the map does.
  void OpenCell(Player& player, const KingdomLocation& location) {
    ASSERT_TRUE(KingdomNavigation::OpenMapObject(location));
    player.Frames(12);
  }

  // The popup frame fades in over some frames: the picture is taken once it stands.
  void Look(Player& player, const std::string& id) {
    player.Frames(12);
    player.Picture(id);
  }

  // Sends an army of the player's city to a cell; it comes back ten seconds a cell later.
  void SendArmy(Player& player, const KingdomLocation& to) {
    auto army = MakeRef<ArmyState>();
    Game::State().MapManager().Context().UserMarches().StartMarch(MarchKind::ArmyMarch, army,
                                                                  MakeRef<KingdomLocation>(to), false, {});
    player.Frames(3);
  }
};

TEST_P(KingdomScreensJourney, MovesTheCityToAFreeCellOnceNoArmyIsOut) {
  Player player = OnTheMap();
  GiveItems("CardTeleport", 2);
  player.Frames(2);
  const KingdomLocation target = Near(1, 2);

  SendArmy(player, Near(4, 3));
  ASSERT_TRUE(Game::State().MapManager().Context().UserMarches().Any());
  OpenCell(player, target);
  Look(player, "EmptyCellPopUp");
  EXPECT_TRUE(player.Sees("X: " + std::to_string(target.X) + ", Y: " + std::to_string(target.Y)));
  player.Tap("Use");
  player.Frames(12);
  Look(player, "MoveCityRestrictionsPopUp");
  EXPECT_TRUE(player.Sees("No army of yours is out on the map"));
  EXPECT_EQ(std::ranges::count(player.Calls(), "TeleportCity"), 0);

  player.Wait(60s);  // the army is back; the row turns fulfilled while the popup stays
  ASSERT_FALSE(Game::State().MapManager().Context().UserMarches().Any());
  player.Tap("Move");
  player.Wait(1s);
  EXPECT_EQ(std::ranges::count(player.Calls(), "TeleportCity"), 1);
  EXPECT_EQ(City().X, target.X);
  EXPECT_EQ(City().Y, target.Y);
  EXPECT_FALSE(player.Sees("Moving the city"));

  // With nothing out, the card asks once and moves.
  const KingdomLocation next = Near(0, 2);
  OpenCell(player, next);
  player.Tap("Use");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Move your city to this spot?"));
  player.Tap("Move");
  player.Wait(1s);
  EXPECT_EQ(City().Y, next.Y);
}

ORBISK_JOURNEY_KINDS(KingdomScreensJourney);

}  // namespace
}  // namespace orbisk::journeys
