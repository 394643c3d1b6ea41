// A nine-slice drawn where the screen's pixels are known: what the interface draws upright on its canvas, at scales
// where a picture's borders, and the outlines in them, come out thinner than a pixel (the pictures have no smaller
// copies for small scales).
#pragma once

#include <vector>

#include "core/rect.h"
#include "engine/render/sprite_geometry.h"

namespace orbisk::engine::SpriteGeometry {

// As Sliced, into `quads` (emptied first, so that a caller drawing many keeps one list), with `pixelsPerUnit` the
// screen's pixels to a unit: each border is at least a pixel wide, and where a screen pixel would show more than two
// of the picture's pixels at a border's outer edge, the border's outer pixel-wide strip shows the picture's outer two
// and the rest of the border the rest as before, up to five pieces a side. An outline thinner than a screen pixel
// otherwise covered no pixel's centre on some sides, as the rectangle lay. The pieces' sizes never depend on where
// the rectangle lies. Without pixels (0), the pieces of Sliced.
void SlicedOnScreen(const Sprite& sprite, const Rect& rect, float borderScale, float pixelsPerUnit,
                    std::vector<SpriteQuad>& quads);

}  // namespace orbisk::engine::SpriteGeometry
