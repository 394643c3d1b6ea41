/*
 * Maps 1-based ground tiles to world corners and back, and tests tiles against the camera's
 * region.
 */
#include "gamedata/geometry/map_background_converter.h"

#include <cmath>

namespace orbisk {

Vector3 MapBackgroundConverter::ToWorld(Point tile) {
  // Tile (3, 3) gives x = 200 and z = -200.
  return {static_cast<float>(tile.x * Size - Size), 0.0f, static_cast<float>(Size - tile.y * Size)};
}

Point MapBackgroundConverter::ToMap(Vector3 world) {
  // At x = 250 the quotient 2.5 truncates to 2, giving column 3.
  return {static_cast<std::int32_t>(std::trunc(world.x / Size)) + 1,
          static_cast<std::int32_t>(std::trunc(-world.z / Size)) + 1};
}

std::int32_t MapBackgroundConverter::CountFromWorldLine(float from, float to) {
  return static_cast<std::int32_t>(std::ceil(std::abs(to - from) / Size));
}

bool MapBackgroundConverter::InViewport(Point tile, const RegionF& viewportRegion) {
  const auto corner = ToWorld(tile);
  // Negating z makes it grow downwards, as the region expects.
  const RegionF square{corner.x, -corner.z, static_cast<float>(Size), static_cast<float>(Size)};
  return viewportRegion.IsIntersect(square, true);
}

}  // namespace orbisk
