// The city's cells as the server sends them.
#pragma once

#include "protocol/messages.h"

namespace orbisk::testing {

// A cell in the given state, holding a building of the type and level unless the type is the empty one.
inline Ref<CityCell> Cell(BuildingType type, int level, BuildingCellState state) {
  auto cell = MakeRef<CityCell>();
  cell->State = state;
  if (type != BuildingType::EmptyBuilding) {
    cell->Building = MakeRef<BuildingWithLevel>();
    cell->Building->BuildingType = type;
    cell->Building->Level = level;
  }
  return cell;
}

inline Ref<CityCellId> CellId(int id) {
  auto cellId = MakeRef<CityCellId>();
  cellId->Id = id;
  return cellId;
}

}  // namespace orbisk::testing
