// WorldViewport: what the map camera sees, as the four points where the rays through the corners of the screen meet
// the ground. All zero (Empty) when a corner ray misses the ground.
#pragma once

#include <cstdint>

#include "core/vectors.h"
#include "gamedata/geometry/map_converter.h"
#include "gamedata/geometry/map_viewport.h"
#include "gamedata/geometry/region.h"

namespace orbisk {

struct WorldViewport {
  Vector3 TopLeft;
  Vector3 TopRight;
  Vector3 BottomLeft;
  Vector3 BottomRight;

  static constexpr WorldViewport Empty() { return {}; }
  // Each corner within a hair of zero.
  bool IsEmpty() const;
  // From the far left corner: x, the corner's z as y, the far edge's width and the depth seen.
  RegionF Region() const;
  // The far edge's width, the near edge's and the depth seen.
  float MaxWidth() const;
  float MinWidth() const;
  float Height() const;
  // Their regions meet, edges included.
  bool IsIntersect(const WorldViewport& other) const { return Region().IsIntersect(other.Region(), true); }
  // Exact, component by component; a NaN equals a NaN.
  bool Equals(const WorldViewport& other) const;
  std::int32_t HashCode() const;

  // The cells seen: from the top-left, top-right and bottom-left corners (the bottom-right one is not used), with the
  // map's own world-to-cell conversion.
  MapViewport ToMap(const MapConverter& converter) const;
};

}  // namespace orbisk
