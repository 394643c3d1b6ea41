// How pictures are stored in textures. A software renderer (Mesa's) compiles a pipeline for each mix of
// power-of-two and other sizes among the textures that a draw samples, each compile taking a frame or more; so every
// picture is stored at the next power-of-two size, in the store's top-left corner, and the batcher scales the
// texture coordinates over the picture to it. Textures drawn into (render targets) keep their own size.
#pragma once

#include <cstdint>

#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

// The side a picture's side is stored at: the next power of two.
constexpr int StoredSide(int side) {
  int stored = 1;
  while (stored < side) stored *= 2;
  return stored;
}

// What texture coordinates over the texture's picture (0..1) are multiplied by to sample its store.
inline Vector2 StoredUvScale(const Texture& texture) {
  if (texture.FlippedRows()) return {1, 1};
  return {static_cast<float>(texture.Width()) / static_cast<float>(StoredSide(texture.Width())),
          static_cast<float>(texture.Height()) / static_cast<float>(StoredSide(texture.Height()))};
}

// Counts the times any texture came to answer Id() with another name: a face taking the id of another copy
// (Texture::Show), an awaiting texture taking the store its picture was filled into (TextureUploads). While the count
// stands, every texture answers Id() as it did.
uint64_t FacesShown() noexcept;

}  // namespace orbisk::engine
