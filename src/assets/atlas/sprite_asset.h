// A sprite as the bundles give it: a region of an encoded picture (a loose picture whole, or a rectangle of an atlas
// page shared by every sprite cut from it), or an engine sprite that is already in memory. The picture is decoded
// and uploaded on demand, on the main thread with the drawing context current, and its texture lives as long as a
// sprite made from it: once the last one goes the page is given back, and the next demand uploads it again. A page
// that asks to stay loaded keeps its upload as long as the picture itself, so that a screen shown again draws it
// without decoding it anew.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace orbisk::assets {

class SpritePicture {
 public:
  SpritePicture(std::string name, std::vector<std::byte> encoded, bool keepsUpload = false)
      : _name(std::move(name)), _encoded(std::move(encoded)), _keepsUpload(keepsUpload) {}

  const std::string& Name() const noexcept { return _name; }
  const std::vector<std::byte>& Encoded() const noexcept { return _encoded; }
  // The texture that sprites of the picture hold, or a new upload when none does. IoError when the bytes are no
  // picture.
  std::shared_ptr<engine::Texture> Texture() const;

 private:
  std::string _name;
  std::vector<std::byte> _encoded;
  bool _keepsUpload;
  mutable std::weak_ptr<engine::Texture> _texture;
  // Held for a picture that keeps its upload.
  mutable std::shared_ptr<engine::Texture> _kept;
};

// Pixels of a page, the origin at its top left.
struct SpriteRegion {
  int x = 0, y = 0, width = 0, height = 0;
};

struct SpriteAsset {
  std::string name;
  std::shared_ptr<const SpritePicture> picture;
  // None: the whole picture.
  std::optional<SpriteRegion> region;
  // Nine-slice borders in pixels of the region.
  Edges border;
  // Set for a sprite that was in memory before anything loaded it; the picture is then null.
  std::optional<engine::Sprite> inMemory;

  // What an image draws. IoError when the picture does not decode, DataError when the region leaves it.
  engine::Sprite ToEngineSprite() const;
};

}  // namespace orbisk::assets
