// The resource provider's in-memory sprites as the avatar binders' named sprites.
#pragma once

#include <string>

#include "assets/resources/game_async_resources_provider.h"
#include "ui/binders/avatar_binders.h"

namespace orbisk {

class ResourcesNamedSprites final : public INamedSprites {
 public:
  explicit ResourcesNamedSprites(assets::GameAsyncResourcesProvider& provider) : _provider(provider) {}
  assets::AsyncSprite* Find(const std::string& name) override { return _provider.FindSprite(name); }
  assets::AsyncSprite& Add(const std::string& name, const engine::Sprite& sprite) override {
    return _provider.GetSprite(name, sprite);
  }

 private:
  assets::GameAsyncResourcesProvider& _provider;
};

}  // namespace orbisk
