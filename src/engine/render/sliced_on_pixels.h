// A nine-slice laid on the screen's pixels: what the interface draws upright on its canvas, at a scale where a
// picture's borders may come out thinner than a pixel (the pictures have no smaller copies for small scales).
#pragma once

#include "core/rect.h"
#include "engine/render/sprite_geometry.h"

namespace orbisk::engine::SpriteGeometry {

// As Sliced, with the rectangle's sides on the edges of pixels `pixelsPerUnit` to a unit and each border whole pixels,
// at least one; a rectangle smaller than its borders shrinks them evenly all the same. Without pixels (0), Sliced.
FewQuads SlicedOnPixels(const Sprite& sprite, const Rect& rect, float borderScale, float pixelsPerUnit);

}  // namespace orbisk::engine::SpriteGeometry
