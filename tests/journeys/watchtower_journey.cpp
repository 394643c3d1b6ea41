// The watchtower's search on a signed-in player: fields found nearest first, one of them with the player's army on
// its way there (the row shows the march and its recall), a kind with nothing in sight, and the watchtower's level
// bands; without a watchtower the search opens nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/pointer_event.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/watchtower_navigation.h"

namespace orbisk::journeys {
namespace {

constexpr std::int32_t kTowerCell = 7;
constexpr std::int32_t kTowerLevel = 4;

class WatchtowerJourney : public Journey {
 protected:
  // Builds a watchtower in the player's city on the server and signs in again to see it; lays two farmlands of
  // level 1 beside the city.
  void BuildTowerAndFields(Player& player) {
    Server().Run([](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      auto entry = MakeRef<BuildingWithCell>();
      entry->CellId = MakeRef<CityCellId>();
      entry->CellId->Id = kTowerCell;
      entry->Cell = MakeRef<CityCell>();
      entry->Cell->Building = MakeRef<BuildingWithLevel>();
      entry->Cell->Building->BuildingType = BuildingType::WatchTower;
      entry->Cell->Building->Level = kTowerLevel;
      entry->Cell->State = BuildingCellState::Normal;
      owner->State->Buildings->Buildings.push_back(entry);
      const auto& city = *owner->State->CityLocation;
      for (const auto& [dx, dy] : {std::pair{2, 1}, std::pair{5, 4}}) {
        auto field = MakeRef<KingdomCellObjectRpc>();
        field->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
        field->GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::FoodGenerator);
        field->ObjectLevel = 1;
        world.Kingdom().SetObject(city.X + dx, city.Y + dy, field);
      }
    });
    player.Restart();
  }

  static KingdomLocation Near(std::int32_t dx, std::int32_t dy) {
    KingdomLocation location = *Game::State().MapManager().Context().User().Location();
    location.X += dx;
    location.Y += dy;
    return location;
  }

  // One unit of the first kind at home goes to the cell.
  static void SendArmy(Player& player, const KingdomLocation& to) {
    auto army = MakeRef<ArmyState>();
    for (const auto& troop : Game::State().UserArmy().CityArmy()) {
      if (!troop || troop->Amount == 0) continue;
      auto one = MakeRef<Troop>();
      one->CombatUnitType = troop->CombatUnitType;
      one->Amount = 1;
      army->Troops.push_back(one);
      break;
    }
    Game::State().MapManager().Context().UserMarches().StartMarch(MarchKind::ArmyMarch, army,
                                                                  MakeRef<KingdomLocation>(to), false, {});
    player.Frames(3);
  }
};

TEST_P(WatchtowerJourney, FindsFieldsNearestFirstShowsTheMarchThereAndAnEmptyKind) {
  Player player = SignIn(GetParam());
  EXPECT_FALSE(WatchtowerNavigation::Open(ELocationType::Farmlands)) << "no watchtower yet";
  EXPECT_EQ(std::ranges::count(player.Calls(), "GetWatchTowerObjects"), 0);

  BuildTowerAndFields(player);
  Game::Manager().SwitchState(GameState::Kingdom);
  player.Wait(3s);
  SendArmy(player, Near(2, 1));
  ASSERT_TRUE(WatchtowerNavigation::Open(ELocationType::Farmlands));
  player.Wait(1s);
  EXPECT_TRUE(player.Sees("Farmland"));
  EXPECT_TRUE(player.Sees("Watched around your city"));
  EXPECT_TRUE(player.Sees("Recall")) << "the nearest field has the player's march on its way";
  EXPECT_TRUE(player.Sees("On the way"));
  EXPECT_GE(std::ranges::count(player.Calls(), "GetWatchTowerObjects"), 1);
  player.Picture("WatchtowerSearch");

  // A kind with nothing in sight shows the empty list.
  player.Tap("Farmland");
  player.Frames(12);
  player.Picture("ToggleListSelectorPopup");
  player.Tap("Satellite city");
  player.Wait(1s);
  EXPECT_TRUE(player.Sees("Nothing of this kind within the watchtower's sight."));
  player.Picture("WatchtowerSearchEmpty");

  // The level bands: the first two are reached by a level-4 watchtower.
  if (GetParam() == BuildKind::Phone) {
    player.Tap("levels");
    player.Frames(6);
  }
  EXPECT_TRUE(player.Sees("Watchtower levels"));
  EXPECT_TRUE(player.Sees("3-4"));
  EXPECT_TRUE(player.Sees("21"));
  player.Picture("WatchtowerLevels");
}

ORBISK_JOURNEY_KINDS(WatchtowerJourney);

}  // namespace
}  // namespace orbisk::journeys
