// A texture to draw into. While bound (SpriteBatcher::BeginTarget), drawing lands in it; afterwards its sprite
// draws like any other.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

class RenderTarget {
 public:
  // Throws ArgumentError for a size that is not positive, InvalidOperationError when the GPU refuses it.
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int Width() const { return _texture->Width(); }
  int Height() const { return _texture->Height(); }
  uint32_t Framebuffer() const { return _framebuffer; }
  // What was drawn into the target, rows from the top.
  Image Read() const;
  // The whole target as a sprite, the right way up.
  Sprite AsSprite() const;
  const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }

 private:
  std::shared_ptr<engine::Texture> _texture;
  uint32_t _framebuffer = 0, _stencil = 0;
};

// Reads the pixels of the bound framebuffer (the window's or a target's) into a picture, rows from the top.
Image ReadPixels(int width, int height);

}  // namespace orbisk::engine
