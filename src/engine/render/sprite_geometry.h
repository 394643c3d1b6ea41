// The quads that nine-slice, tiled and filled sprites are made of, computed on the CPU so that they batch with plain
// sprites. A triangle is a quad whose last corner repeats its third.
#pragma once

#include <array>
#include <vector>

#include "engine/render/draw_style.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

// Corners lower left, lower right, upper right, upper left; texture coordinates with v = 0 at the picture's top.
struct SpriteQuad {
  std::array<Vector3, 4> positions;
  std::array<Vector2, 4> uvs;
};

namespace SpriteGeometry {

SpriteQuad Plain(const Rect& uv, const Rect& rect);
std::vector<SpriteQuad> Sliced(const Sprite& sprite, const Rect& rect, float borderScale);
std::vector<SpriteQuad> Tiled(const Sprite& sprite, const Rect& rect, Vector2 tile);
std::vector<SpriteQuad> Filled(const Rect& uv, const Rect& rect, const Fill& fill);

}  // namespace SpriteGeometry
}  // namespace orbisk::engine
