// What screens read off a sprite.
#pragma once

#include "engine/render/texture.h"

namespace orbisk::engine::SpriteExtensions {

// The width of the sprite's size over its height; infinite or NaN for a height of 0.
inline float AspectRatio(const Sprite& sprite) { return sprite.size.x / sprite.size.y; }

}  // namespace orbisk::engine::SpriteExtensions
