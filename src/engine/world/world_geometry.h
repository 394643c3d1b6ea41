// Where a world sprite's quad lies, and the pieces a tiled material cuts it into.
#pragma once

#include <array>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_geometry.h"
#include "engine/world/world_sprite.h"

namespace orbisk::engine::WorldGeometry {

// Corners lower left, lower right, upper right, upper left of the picture, for a sprite at `anchor`.
std::array<Vector3, 4> Corners(WorldFacing facing, Vector3 anchor, Vector2 size, Vector2 pivot, const QuadTurn& turn,
                               const Camera& camera);

// The quad with the picture (of texture region `uv`) repeated `tiling` times across it, starting `offset` repeats
// in; pieces at the edges show part of a repeat. Tiling that is not positive counts as 1, and each direction is
// held to kMaxRepeats so that a stray value cannot flood a frame.
inline constexpr float kMaxRepeats = 256;
void Pieces(const std::array<Vector3, 4>& corners, const Rect& uv, Vector2 tiling, Vector2 offset,
            std::vector<SpriteQuad>& out);

}  // namespace orbisk::engine::WorldGeometry
