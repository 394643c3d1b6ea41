// MapBackgroundCell: the ground tile shown on one tile of the background grid.
#pragma once

#include <string>

#include "core/ref.h"
#include "gamedata/geometry/point.h"
#include "map/data/map_grid2.h"

namespace orbisk {

struct MapBackgroundCell {
  std::string Id;
  orbisk::Point Point;
};

using MapBackgroundGrid = MapGrid2<Ref<MapBackgroundCell>>;

}  // namespace orbisk
