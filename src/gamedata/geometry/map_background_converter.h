// MapBackgroundConverter: between ground tiles of 100 × 100 world units and the world. Tile (1, 1) has its top-left
// corner at the world origin.
#pragma once

#include <cstdint>

#include "core/vectors.h"
#include "gamedata/geometry/dvector3_ex.h"
#include "gamedata/geometry/point.h"
#include "gamedata/geometry/region.h"

namespace orbisk {

class MapBackgroundConverter final {
 public:
  static constexpr std::int32_t Size = 100;

  // The tile's top-left corner, in integers.
  static Vector3 ToWorld(Point tile);
  static Point ToMap(Vector3 world);
  // How many tiles a world span covers.
  static std::int32_t CountFromWorldLine(float from, float to);
  // Whether the tile's square touches the camera's region, given as (x, −z, width, height); edges count.
  static bool InViewport(Point tile, const RegionF& viewportRegion);
};

}  // namespace orbisk
