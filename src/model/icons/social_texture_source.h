// Where the icon rules and the avatar binders get a player's social-network picture. The social manager lives on a
// higher floor, so the icon rules own this interface and the application plugs in the manager's adapter.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/lifetime.h"
#include "engine/render/texture.h"

namespace orbisk {

class ISocialTextureSource {
 public:
  using Handler = std::function<void(const std::shared_ptr<engine::Texture>& texture, const std::string& socialId)>;
  virtual ~ISocialTextureSource() = default;
  // Answers with the picture of `socialId` and the id it was asked for: at once when it is at hand, later otherwise;
  // a null texture when the account has no usable picture. An id whose network no provider serves is never answered.
  // The handler does not run once `owner` has ended.
  virtual void GetSocialTexture2D(const Lifetime& owner, const std::string& socialId, Handler handler) = 0;
};

}  // namespace orbisk
