// The kingdom map's grid and the rectangles of cells that the map requests: clipping to the map, containment and
// the straight-line distance between cells.
#pragma once

#include <cstdint>

#include "protocol/messages.h"

namespace orbisk::KingdomGeometry {

inline constexpr std::int32_t MapWidth = 512;    // columns 0 to 511
inline constexpr std::int32_t MapHeight = 1024;  // rows 0 to 1023

// The Euclidean distance in cells, with no wrap-around of the map.
double DistanceTo(const KingdomLocation& from, const KingdomLocation& to);

// An area of width by height cells from the top-left cell at, cut back where it runs past the right or bottom edge
// of the map. Nothing else is adjusted: a negative corner or size stays, and a corner beyond the map gives an area
// with no cells.
KingdomArea ClippedArea(const KingdomLocation& at, std::int32_t width, std::int32_t height);

// Inclusive at the left and top edges, exclusive at the right and bottom ones. The edges are computed in 64 bits,
// so an area near the limits of int32 never wraps into containing what it does not.
bool Contains(const KingdomArea& area, std::int32_t x, std::int32_t y);
bool Contains(const KingdomArea& area, const KingdomLocation& location);
// Whether inner lies wholly inside area; an empty inner counts when its corner lies inside or on the far edges.
bool Contains(const KingdomArea& area, const KingdomArea& inner);

}  // namespace orbisk::KingdomGeometry
