// The sprite batcher's shader program. Its vertices carry a position, texture coordinates, a premultiplied colour,
// a clip rectangle in framebuffer pixels and four effect bytes (grey, highlight, additive, and the texture unit
// of the quad), at attribute locations 0 to 4 in that order. A program is made for a number of texture units, since
// an index into samplers must be a constant: a batch uses the one made for as many textures as it holds.
#pragma once

#include <cstdint>

namespace orbisk::engine {

// A linked program, its samplers given units 0 up, and where its uniforms are.
struct SpriteShader {
  std::uint32_t id = 0;
  int units = 0;
  std::int32_t viewProjectionAt = -1, maskPassAt = -1;
};

// Needs a current GL context; the caller deletes the program. Throws InvalidOperationError when it does not compile
// or link.
SpriteShader LinkSpriteShader(int units);

}  // namespace orbisk::engine
