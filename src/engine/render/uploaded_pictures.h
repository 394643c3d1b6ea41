// The textures made from encoded pictures, by the pictures' bytes: one picture reached by two ways (a sprite page
// that the interface's art and a bundle both ship, byte for byte) is uploaded once and drawn from one texture, not
// stored twice at 16 MB a page. Only what some sprite still holds is found; a texture let go is gone from here too.
// Main thread only; a texture is found only with the GL context current that was current when it was recorded, so
// that a later window never draws the name of a texture made in one that has closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "engine/render/texture.h"

namespace orbisk::engine {

// What tells two encoded pictures apart: their length and a hash of their bytes.
struct PictureKey {
  std::size_t bytes = 0;
  std::uint64_t hash = 0;

  static PictureKey Of(std::span<const std::byte> encoded) noexcept;
  auto operator<=>(const PictureKey&) const = default;
};

class UploadedPictures {
 public:
  // The client's one record, for the main thread.
  static UploadedPictures& Shared();

  UploadedPictures() = default;
  UploadedPictures(const UploadedPictures&) = delete;
  UploadedPictures& operator=(const UploadedPictures&) = delete;

  // The texture made from the picture of `key` that is still held somewhere, or null.
  std::shared_ptr<Texture> Find(const PictureKey& key) const;
  // Records `texture` (an awaiting one too) as the picture of `key`'s; one already recorded and still held stays.
  void Note(const PictureKey& key, const std::shared_ptr<Texture>& texture);

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    const void* context = nullptr;
  };
  std::map<PictureKey, Entry> _textures;
};

}  // namespace orbisk::engine
