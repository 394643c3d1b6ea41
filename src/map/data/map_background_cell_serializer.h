// The backgrounds file: the grid's width and height as int16, then each tile's ground id, x-major.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "map/data/map_background_cell.h"

namespace orbisk {

class MapBackgroundCellSerializer {
 public:
  static std::vector<std::byte> ToBytes(const MapBackgroundGrid& grid);
  // A DataError for a negative size or a file that ends early.
  static MapBackgroundGrid FromBytes(std::span<const std::byte> bytes);
};

}  // namespace orbisk
