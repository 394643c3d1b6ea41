// Draws a laid-out text through the sprite batcher: its pixels drawn one to one with the window's when the layout's
// pixel scale matches the camera, and its inline pictures.
#pragma once

#include "engine/render/draw_style.h"
#include "engine/render/geometry.h"
#include "engine/render/sprite_batcher.h"
#include "engine/text/text_layout.h"

namespace orbisk::engine::TextDrawing {

// `origin` is the lower left of the box the text was laid out in, in the current camera's units, moved to the nearest
// whole pixel at the layout's pixel scale. The style's tint multiplies the text's own colours.
void Draw(SpriteBatcher& batcher, const TextLayout& layout, Vec2 origin, const DrawStyle& style = {});

}  // namespace orbisk::engine::TextDrawing
