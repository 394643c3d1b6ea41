/*
 * Finds the cell of a building by its type and opens a tab on it; without a cell or a parent
 * window the tab stays closed.
 */
#include "screens/army/army_buildings.h"

#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "ui/tab.h"

namespace orbisk::ArmyBuildings {

Ref<CityCellId> CellOf(PlayerState& state, BuildingType type) { return state.City().GetCellIdOfMaxLevelBuilding(type); }

bool OpenTabFor(PlayerState& state, Tab& tab, BuildingType type) {
  const auto cell = CellOf(state, type);
  if (!cell || !tab.ParentWindow()) return false;
  tab.Open(*cell);
  return true;
}

}  // namespace orbisk::ArmyBuildings
