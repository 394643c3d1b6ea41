#include "engine/render/uploaded_pictures.h"

#include <SDL2/SDL.h>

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
  if (it == _textures.end() || it->second.context != SDL_GL_GetCurrentContext()) return nullptr;
  return it->second.texture.lock();
}

void UploadedPictures::Note(const PictureKey& key, const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  // The records of textures let go are dropped as new ones come, so that they stay as many as the pictures held.
  std::erase_if(_textures, [](const auto& entry) { return entry.second.texture.expired(); });
  const void* context = SDL_GL_GetCurrentContext();
  auto [it, added] = _textures.try_emplace(key, Entry{texture, context});
  // One made in another context than the one current now is not drawn here: this one takes its place.
  if (!added && it->second.context != context) it->second = Entry{texture, context};
}

}  // namespace orbisk::engine
