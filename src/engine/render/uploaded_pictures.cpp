#include "engine/render/uploaded_pictures.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace orbisk::engine {

PictureKey PictureKey::Of(std::span<const std::byte> encoded) noexcept {
  const std::string_view bytes(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  return {encoded.size(), static_cast<std::uint64_t>(std::hash<std::string_view>{}(bytes))};
}

UploadedPictures& UploadedPictures::Shared() {
  // Left to the process's end: textures still held then are not to be found by anyone.
  static auto* shared = new UploadedPictures();
  return *shared;
}

std::shared_ptr<Texture> UploadedPictures::Find(const PictureKey& key) const {
  const auto it = _textures.find(key);
  return it == _textures.end() ? nullptr : it->second.lock();
}

void UploadedPictures::Note(const PictureKey& key, const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  // The records of textures let go are dropped as new ones come, so that they stay as many as the pictures held.
  std::erase_if(_textures, [](const auto& entry) { return entry.second.expired(); });
  _textures.try_emplace(key, texture);
}

std::size_t UploadedPictures::Count() const {
  return static_cast<std::size_t>(
      std::ranges::count_if(_textures, [](const auto& entry) { return !entry.second.expired(); }));
}

}  // namespace orbisk::engine
