// The social manager as the source of social pictures for the icon rules and the avatar binders, which live on a
// floor below it; the application installs one over the game's manager.
//
// A picture's bytes are read as the engine's own pictures are: RGBA with premultiplied alpha, 8 bits a channel, rows
// from the top, Width by Height of them. A picture whose bytes do not fill exactly that size is unusable: it is
// logged as a warning and answered as no texture, so that callers show the avatar sprite instead.
#pragma once

#include <memory>
#include <string>

#include "model/icons/social_texture_source.h"
#include "services/social/social_provider.h"

namespace orbisk {

class SocialManager;

class SocialManagerTextures final : public ISocialTextureSource {
 public:
  explicit SocialManagerTextures(SocialManager& social) : _social(social) {}

  void GetSocialTexture2D(const Lifetime& owner, const std::string& socialId, Handler handler) override;

  // Null for no picture and for an unusable one. Needs the drawing context.
  static std::shared_ptr<engine::Texture> ToTexture(const SocialPicture* picture, const std::string& socialId);

 private:
  SocialManager& _social;
};

}  // namespace orbisk
