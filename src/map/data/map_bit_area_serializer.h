// A bit-area file (locked cells, the weather masks): width and height as int32, then the bit set to the end.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "map/data/bit_area.h"

namespace orbisk {

class MapBitAreaSerializer {
 public:
  static std::vector<std::byte> ToBytes(const BitArea& area);
  // A DataError when the file is shorter than its header, gives a negative size or holds fewer bits than
  // width × height (more, as the writer's rounding leaves, are kept).
  static BitArea FromBytes(std::span<const std::byte> bytes);
};

}  // namespace orbisk
