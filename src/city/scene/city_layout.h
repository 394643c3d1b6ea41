// CityLayout: where things stand in the city scene. The town is laid out on the art kit's isometric ground grid
// (gx to the lower right of the screen, gy to the lower left, one step the side of a small tile) and drawn in the
// city's plane: a square of walls around the citadel, plates inside it, fields outside, two roads through the gates.
#pragma once

#include <span>

#include "core/vectors.h"
#include "protocol/messages.h"

namespace orbisk {

enum class PlaceType;

// The city's drawing layers of its world sprites, back to front.
enum class CityLayer { Ground = 0, Plates = 1, Buildings = 2, Effects = 3 };

struct CityPlaceLayout {
  int id;
  float gx, gy;
  PlaceType type;
  BuildingType exact;
};

namespace CityLayout {

// World units per grid step along the screen's width; half of it along its height.
inline constexpr float kStep = 0.5f;
// Grid steps between neighbouring plates.
inline constexpr float kPlateSpacing = 3.5f;
// The walls stand this many grid steps from the centre.
inline constexpr float kWalls = 13;
// The sizes, in world units, of the kit's picture frames: buildings and city plates, terrain tiles, terrain shapes.
inline constexpr float kBuildingFrame = 256.0f / 27 * kStep;
inline constexpr float kTileFrame = 128.0f / 32 * kStep;
inline constexpr float kShapeFrame = 128.0f / 22 * kStep;
// Where the ground origin sits in those frames, from their bottom (0..1).
inline constexpr float kBuildingPivotY = 1 - 206.0f / 256;
inline constexpr float kShapePivotY = 1 - 92.0f / 128;

Vector3 ToWorld(float gx, float gy);
// One entry per city cell, ids 0 to 51: the citadel's plate first, then the town's, then the fields.
std::span<const CityPlaceLayout> Places();

}  // namespace CityLayout

}  // namespace orbisk
