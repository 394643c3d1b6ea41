#include "screens/army/army_buildings.h"

#include "game/game.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "ui/tab.h"

namespace orbisk::ArmyBuildings {

Ref<CityCellId> CellOf(BuildingType type) {
  if (!Game::HasState()) return nullptr;
  return Game::State().City().GetCellIdOfMaxLevelBuilding(type);
}

bool OpenTabFor(Tab& tab, BuildingType type) {
  const auto cell = CellOf(type);
  if (!cell || !tab.ParentWindow()) return false;
  tab.Open(*cell);
  return true;
}

}  // namespace orbisk::ArmyBuildings
