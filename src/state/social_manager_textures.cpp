/*
 * Turns the social manager's raw avatar bytes into engine textures for callers bound to a
 * lifetime. The manager caches the pictures, not the textures, so every answered request with a
 * usable picture builds a new texture.
 */
#include "state/social_manager_textures.h"

#include <algorithm>
#include <cstddef>

#include "core/log.h"
#include "engine/render/image.h"
#include "state/social_manager.h"

namespace orbisk {

std::shared_ptr<engine::Texture> SocialManagerTextures::ToTexture(const SocialPicture* picture,
                                                                  const std::string& socialId) {
  if (!picture) return nullptr;
  // A 50 by 50 picture needs exactly 10000 bytes. The sign tests come before the casts, which
  // would turn a negative size into a huge one, and the product is formed in size_t to avoid int
  // overflow. The copy below relies on this match, since it writes one output byte for each input
  // byte.
  const bool sized =
      picture->Width > 0 && picture->Height > 0 &&
      picture->Bytes.size() == static_cast<std::size_t>(picture->Width) * static_cast<std::size_t>(picture->Height) * 4;
  if (!sized) {
    Log::Warning("The social picture of " + socialId + " is unusable: " + std::to_string(picture->Bytes.size()) +
                 " bytes for " + std::to_string(picture->Width) + " by " + std::to_string(picture->Height));
    return nullptr;
  }
  engine::Image image(picture->Width, picture->Height);
  std::ranges::transform(picture->Bytes, image.Pixels().begin(), [](char byte) { return static_cast<uint8_t>(byte); });
  return engine::Texture::FromImage(image);
}

void SocialManagerTextures::GetSocialTexture2D(const Lifetime& owner, const std::string& socialId, Handler handler) {
  _social.GetSocialTexture2D(socialId, [owner, handler = std::move(handler)](const SocialManager::Avatar& picture,
                                                                             const std::string& answered) {
    // The answer may come long after the request; if the owner has ended by then, neither the
    // texture nor the call is made.
    if (owner.IsTerminated() || !handler) return;
    handler(ToTexture(picture.get(), answered), answered);
  });
}

}  // namespace orbisk
