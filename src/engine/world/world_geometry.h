// Where a world sprite's quad lies, and the pieces a tiled material cuts it into.
#pragma once

#include <array>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_geometry.h"
#include "engine/world/world_sprite.h"

namespace orbisk::engine::WorldGeometry {

// Corners lower left, lower right, upper right, upper left of the picture, for a sprite at `anchor`. Defined here so
// that the world's drawing, which asks for it for every sprite and piece of every frame, has it inline.
inline std::array<Vector3, 4> Corners(WorldFacing facing, Vector3 anchor, Vector2 size, Vector2 pivot,
                                      const QuadTurn& turn, const Camera& camera) {
  // The plane's right and up for the picture, before rotation.
  Vector3 right{1, 0, 0}, up{0, 1, 0};
  switch (facing) {
    case WorldFacing::Ground: up = {0, 0, -1}; break;
    case WorldFacing::Billboard:
      right = camera.Right();
      up = camera.Up();
      break;
    case WorldFacing::Upright: break;
  }
  if (turn.turned) {
    const float c = turn.cos, s = turn.sin;
    Vector3 turnedRight = right * c + up * s, turnedUp = up * c - right * s;
    right = turnedRight;
    up = turnedUp;
  }
  Vector3 across = right * size.x, along = up * size.y;
  Vector3 lowerLeft = anchor - across * pivot.x - along * pivot.y;
  return {lowerLeft, lowerLeft + across, lowerLeft + across + along, lowerLeft + along};
}

// The quad with the picture (of texture region `uv`) repeated `tiling` times across it, starting `offset` repeats
// in; pieces at the edges show part of a repeat. Tiling that is not positive counts as 1, and each direction is
// held to kMaxRepeats so that a stray value cannot flood a frame.
inline constexpr float kMaxRepeats = 256;
void Pieces(const std::array<Vector3, 4>& corners, const Rect& uv, Vector2 tiling, Vector2 offset,
            std::vector<SpriteQuad>& out);

}  // namespace orbisk::engine::WorldGeometry
