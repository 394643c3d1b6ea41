// A city whose cells the test sets directly.
#pragma once

#include "gamedata/city_manager.h"

namespace orbisk::test {

struct TestCity final : CityManager {
  void Put(int cell, BuildingType type, std::int32_t level, BuildingCellState state = BuildingCellState::Normal) {
    auto& c = MutableCells()[cell];
    c = MakeRef<CityCell>();
    c->Building = MakeRef<BuildingWithLevel>();
    c->Building->BuildingType = type;
    c->Building->Level = level;
    c->State = state;
  }
};

}  // namespace orbisk::test
